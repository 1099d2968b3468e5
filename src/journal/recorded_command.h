#pragma once
// One command's journal record. While it is open, every change this program's
// system-access layer is about to make is recorded first (what was there
// before, or that nothing was, and what the change is about to leave); the
// change goes ahead only once the record is on disk. Closing it files the
// record with what the command left behind.
#include <functional>
#include <string>
#include <vector>

#include "core/journal_record.h"
#include "journal/journal_store.h"
#include "sysaccess/change_watch.h"

class RecordedCommand : private ChangeWatcher {
 public:
  // program: "Tavik" or "tavikc"; command: what the user asked for.
  RecordedCommand(JournalStore& store, const std::string& program, const std::string& command);
  ~RecordedCommand() override;
  RecordedCommand(const RecordedCommand&) = delete;
  RecordedCommand& operator=(const RecordedCommand&) = delete;

  // False when the journal cannot be kept; every change is then refused.
  bool Ready() const { return ready_; }
  const std::string& Problem() const { return problem_; }
  // Said once when the journal folder found was not safe and was moved aside.
  const std::string& Notice() const { return notice_; }

  // Stops watching and files the record: nothing when nothing changed, or
  // when every change left its place as it found it (JournalStore::FileRecord).
  // False when the record could not be filed; it stays in the open-command
  // file, and the next command files it.
  bool Close();

  // Run once, just before the first change that may change something is
  // recorded (and so before it is made): the command's system restore point.
  // What it returns is kept in the record (RestorePointJournalText). A
  // command that changes nothing, or only writes values as they are, never
  // runs it.
  void BeforeFirstChange(std::function<std::string()> step) { beforeFirstChange_ = std::move(step); }
  // Whether the command has left anything other than it found it so far
  // (read from the system now); a command that has not is filed as nothing.
  bool Changed() const;

 private:
  // What a key change is about to leave: its tree as the command's writes
  // shape it, followed write by write; unknown once a tool writes into it.
  struct KeyModel {
    bool known = true;
    bool exists = false;
    RegKeyContent content;
  };

  bool BeforeValueChange(const std::string& key, const std::string& valueName,
                         const IntendedState& intended) override;
  bool BeforeKeyChange(const std::string& key, const IntendedState& intended) override;
  bool BeforeFileChange(const std::string& path, const IntendedState& intended) override;
  bool BeforeFolderCreation(const std::string& path) override;
  void ItemStarted(const std::string& title, const std::string& id) override;
  std::string Refusal() const override { return refusal_; }

  // Refuses a change, keeping why for Refusal; always false.
  bool Refuse(std::string why);
  // Writes the open record; false, with why, when it cannot be written.
  bool WriteOpenRecord();

  // The index of the key change whose tree holds key; -1 when none does.
  int CoveringKey(const std::string& key) const;
  void UpdateKeyIntended(std::size_t index);
  void BeforeRealChange(const JournalChange& change);
  bool Add(JournalChange change);
  bool Add(JournalChange change, KeyModel model);

  JournalStore& store_;
  HeldFile lock_;  // held while the command runs
  JournalRecord record_;
  std::vector<KeyModel> models_;  // one per change; used by key changes
  bool ready_ = false;
  bool closed_ = false;
  std::string problem_;
  std::string notice_;
  std::string refusal_;  // why the last change refused was refused
  std::string item_;     // the item the changes now recorded belong to
  std::function<std::string()> beforeFirstChange_;
};
