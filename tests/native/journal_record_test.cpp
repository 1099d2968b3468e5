/*
 * Tests the journal that keeps, for each command, the registry and file changes it made, one JSON
 * line per record, so that undo can put them back. Records are built in memory, written with
 * JournalRecordJson, and read back either through ParseRecordedJson and ReadJournalRecord or
 * through ParseJournal, which sorts a whole text into records, undo and torn marks, and the
 * numbers of unreadable lines. NextUndoTarget walks that parsed contents back from the newest
 * line. The remaining tests cover fingerprints, the overlap rules of ChangesMeet and
 * MarkChangesMeeting, and LayPutBack's in-memory model of what a put-back leaves of a key.
 */
#include "core/journal_record.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/json_value.h"
#include "core/reg_key_tree.h"
#include "core/registry_path.h"
#include "core/utf.h"

namespace {

// Builds one record holding, in this order, a value that existed, the default value of the same
// key that did not, a whole key tree that was deleted, a file with a backup, and a folder. Several
// tests index changes[0] to changes[4] by this order, so reordering the list breaks them.
JournalRecord SampleRecord() {
  JournalRecord r;
  r.id = 7;
  r.time = "2026-12-13 07:10:22";
  r.program = "tavikc";
  r.command = "optimise c25 \"quoted\"";
  r.items = {"c25 (关闭自动重启)", "服务 Spooler"};
  JournalChange value;
  value.kind = JournalChange::Kind::Value;
  value.key = R"(HKEY_LOCAL_MACHINE\SOFTWARE\T)";
  value.valueName = "Start";
  value.existed = true;
  value.type = 4;
  // The length argument is needed because the literal holds NUL bytes; built from the bare
  // literal, the string would stop at the first one.
  value.data = std::string("\x02\x00\x00\x00", 4);
  value.after = ValueFingerprint(4, std::string("\x04\x00\x00\x00", 4));
  // The copy keeps the key, type, data and after fingerprint, so only the empty name and
  // existed=false differ; its put-back text is a removal of the default value.
  JournalChange absentValue = value;
  absentValue.valueName = "";
  absentValue.existed = false;
  JournalChange key;
  key.kind = JournalChange::Kind::Key;
  key.key = R"(HKEY_CURRENT_USER\Software\T\Sub)";
  key.existed = true;
  // Value data with embedded NULs and a 0xff byte checks that arbitrary bytes survive the JSON
  // round trip; the expected put-back text later counts what this tree and its child hold.
  key.content.values = {{"", 1, std::string("a\0\0\0", 4)}, {"Bin", 3, std::string("\x00\xff", 2)}};
  RegKeyContent child;
  // A non-ASCII subkey name, checked by name after the round trip.
  child.name = "子项";
  child.values = {{"N", 4, std::string("\x01\x00\x00\x00", 4)}};
  key.content.subkeys = {child};
  // The key is absent afterwards, so this change records a deletion of the whole tree.
  key.after = AbsentFingerprint();
  JournalChange file;
  file.kind = JournalChange::Kind::File;
  file.path = R"(C:\windows\x.dll)";
  file.existed = true;
  // backup names the kept copy of the file, and must read back unchanged.
  file.backup = "7-1";
  file.after = FileFingerprint("new");
  JournalChange folder;
  folder.kind = JournalChange::Kind::Folder;
  folder.path = R"(C:\windows\icons)";
  folder.after = FolderFingerprint();
  r.changes = {value, absentValue, key, file, folder};
  return r;
}

}  // namespace

// A written record must read back field by field, including raw bytes and non-ASCII names.
TEST(JournalRecord, ARecordReadsBackAsWritten) {
  const JournalRecord r = SampleRecord();
  const std::string line = JournalRecordJson(r);
  // The journal is line-based and ParseJournal numbers lines, so one record must never span two.
  EXPECT_EQ(line.find('\n'), std::string::npos);
  JsonValue json;
  ASSERT_TRUE(ParseRecordedJson(line, json));
  JournalRecord back;
  ASSERT_TRUE(ReadJournalRecord(json, back));
  EXPECT_EQ(back.id, 7);
  EXPECT_EQ(back.command, r.command);
  EXPECT_EQ(back.items, r.items);
  ASSERT_EQ(back.changes.size(), r.changes.size());
  for (std::size_t i = 0; i < r.changes.size(); ++i) {
    EXPECT_EQ(back.changes[i].kind, r.changes[i].kind) << i;
    EXPECT_EQ(back.changes[i].existed, r.changes[i].existed) << i;
    EXPECT_EQ(back.changes[i].after, r.changes[i].after) << i;
    // Comparing BeforeFingerprint checks type, data and tree content together without listing each
    // field.
    EXPECT_EQ(BeforeFingerprint(back.changes[i]), BeforeFingerprint(r.changes[i])) << i;
  }
  EXPECT_EQ(back.changes[0].data, r.changes[0].data);
  EXPECT_EQ(back.changes[2].content.subkeys[0].name, "子项");
  EXPECT_EQ(back.changes[3].backup, "7-1");
}

TEST(JournalRecord, TheRestorePointFieldIsOptional) {
  // Written only when a restore point was asked for, and read back as written.
  JournalRecord r = SampleRecord();
  // An empty restorePoint is left out of the JSON entirely.
  EXPECT_EQ(JournalRecordJson(r).find("restorePoint"), std::string::npos);
  // Any state text passes through unchanged; the values are only sample strings.
  for (const char* state : {"made", "turned-off", "failed:1058"}) {
    r.restorePoint = state;
    const std::string line = JournalRecordJson(r);
    EXPECT_NE(line.find(std::string("\"restorePoint\":\"") + state + "\""), std::string::npos);
    const JournalContents contents = ParseJournal(line);
    ASSERT_EQ(contents.records.size(), 1u) << line;
    EXPECT_EQ(contents.records[0].restorePoint, state);
  }
  // A record of a program without restore points still reads, with none.
  const JournalContents old = ParseJournal(
      R"({"id":3,"time":"t","program":"Tavik","command":"c","items":[],"changes":[]})");
  ASSERT_EQ(old.records.size(), 1u);
  EXPECT_EQ(old.records[0].restorePoint, "");
}

TEST(JournalRecord, AJournalKeepsItsUnreadableLinesApart) {
  JournalRecord second = SampleRecord();
  second.id = 8;
  const std::string text = JournalRecordJson(SampleRecord()) + "\n" + "{\"id\":9,\"time\":" + "\n" +
                           "\n" + JournalRecordJson(second) + "\r\n" + JournalUndoneJson(8, "t") +
                           "\n" + "not json at all\n";
  const JournalContents contents = ParseJournal(text);
  ASSERT_EQ(contents.records.size(), 2u);
  EXPECT_EQ(contents.unreadableLines, (std::vector<int>{2, 6}));
  EXPECT_TRUE(contents.IsUndone(8));
  EXPECT_EQ(contents.records[0].id, 7);
  EXPECT_FALSE(contents.IsUndone(7));  // the one record still open
  EXPECT_EQ(NextUndoTarget(contents).unreadableLine, 6);  // but undo stops at the newest line
  EXPECT_EQ(contents.NextId(), 9);
}

TEST(JournalRecord, ARecordMissingWhatUndoNeedsIsUnreadable) {
  // In turn: a value without type or data, value data that does not decode, a key with no tree, a
  // file with no backup, an unknown kind, an item that is not a string, and a record with no id.
  const char* cases[] = {
      R"({"id":1,"time":"t","program":"p","command":"c","items":[],"changes":[{"kind":"value","key":"K","name":"N","existed":true,"after":""}]})",
      R"({"id":1,"time":"t","program":"p","command":"c","items":[],"changes":[{"kind":"value","key":"K","name":"N","existed":true,"type":4,"data":"0G","after":""}]})",
      R"({"id":1,"time":"t","program":"p","command":"c","items":[],"changes":[{"kind":"key","key":"K","existed":true,"after":""}]})",
      R"({"id":1,"time":"t","program":"p","command":"c","items":[],"changes":[{"kind":"file","path":"P","existed":true,"after":""}]})",
      R"({"id":1,"time":"t","program":"p","command":"c","items":[],"changes":[{"kind":"disk","path":"P","existed":false,"after":""}]})",
      R"({"id":1,"time":"t","program":"p","command":"c","items":[1],"changes":[]})",
      R"({"time":"t","program":"p","command":"c","items":[],"changes":[]})",
  };
  for (const char* line : cases) {
    EXPECT_EQ(ParseJournal(line).unreadableLines, std::vector<int>{1}) << line;
  }
}

TEST(JournalRecord, KeyFingerprintsIgnoreOrderAndLetterCaseOfNames) {
  RegKeyContent a;
  a.values = {{"One", 4, "1"}, {"two", 1, "x"}};
  RegKeyContent sub;
  sub.name = "Sub";
  a.subkeys = {sub};
  RegKeyContent b = a;
  std::swap(b.values[0], b.values[1]);
  // After the swap values[0] is "two", so only the letter case of its name changes and the
  // fingerprint must stay the same.
  b.values[0].name = "TWO";
  EXPECT_EQ(KeyFingerprint(a), KeyFingerprint(b));
  // values[1] is now "One"; changing its data must change the fingerprint.
  b.values[1].data = "2";
  EXPECT_NE(KeyFingerprint(a), KeyFingerprint(b));
  RegKeyContent c = a;
  // A value added two levels down still changes the top key's fingerprint.
  c.subkeys[0].values.push_back({"new", 4, "1"});
  EXPECT_NE(KeyFingerprint(a), KeyFingerprint(c));
  EXPECT_NE(ValueFingerprint(4, "1"), ValueFingerprint(3, "1"));
  // An empty file must not look the same as no file at all.
  EXPECT_NE(FileFingerprint(""), AbsentFingerprint());
}

// A command stopped between two steps of making or removing a key tree left
// part of its tree and nothing else: that is its own; another name or other
// data is someone else's.
TEST(JournalRecord, ATreeBetweenWhatWasAndWhatWasMeantIsTheCommandsOwn) {
  RegKeyContent sub;
  sub.name = "Sub";
  sub.values = {{"Deep", 4, "1"}};
  RegKeyContent meant;
  meant.values = {{"A", 4, "1"}, {"B", 1, "x"}};
  meant.subkeys = {sub};
  RegKeyContent was;
  was.values = {{"A", 4, "0"}, {"Old", 3, "o"}};
  RegKeyContent empty;
  RegKeyContent firstValue;
  firstValue.values = {meant.values[0]};
  RegKeyContent emptySub;
  emptySub.values = {{"b", 1, "x"}};  // letter case of names ignored
  emptySub.subkeys = {RegKeyContent{"SUB", {}, {}}};
  RegKeyContent foreignValue = meant;
  foreignValue.values.push_back({"Theirs", 4, "1"});
  RegKeyContent otherData = meant;
  otherData.values[1].data = "y";
  RegKeyContent otherType = meant;
  otherType.values[0].type = 3;
  RegKeyContent foreignKey = meant;
  foreignKey.subkeys.push_back(RegKeyContent{"Theirs", {}, {}});
  RegKeyContent foreignDeep = meant;
  foreignDeep.subkeys[0].values.push_back({"Theirs", 4, "1"});
  RegKeyContent mixed;  // part removed, part written: a removal, then new values
  mixed.values = {{"A", 4, "0"}, {"B", 1, "x"}};
  RegKeyContent partOfWas;
  partOfWas.values = {was.values[1]};

  // Each case holds references and pointers to the locals above, which live until the loop ends;
  // before and intended may be null for nothing before or nothing meant.
  struct Case {
    const char* what;
    const RegKeyContent& now;
    const RegKeyContent* before;
    const RegKeyContent* intended;
    bool between;
  };
  // The cases show the rule: every value and subkey now present must match, by name ignoring case
  // and by type and data, one in before or in intended, so a mix of both still counts while any
  // foreign name or data does not.
  const Case cases[] = {
      {"made, nothing written yet", empty, nullptr, &meant, true},
      {"made, first value written", firstValue, nullptr, &meant, true},
      {"made, a subkey made but not filled", emptySub, nullptr, &meant, true},
      {"made whole", meant, nullptr, &meant, true},
      {"a value of another name", foreignValue, nullptr, &meant, false},
      {"other data", otherData, nullptr, &meant, false},
      {"another type", otherType, nullptr, &meant, false},
      {"a subkey of another name", foreignKey, nullptr, &meant, false},
      {"a value of another name deeper down", foreignDeep, nullptr, &meant, false},
      {"a removal part done", partOfWas, &was, nullptr, true},
      {"a removal with a value added", foreignValue, &was, nullptr, false},
      {"removed, then rewritten part way", mixed, &was, &meant, true},
      {"nothing before, nothing meant, an empty key", empty, nullptr, nullptr, true},
      {"nothing before, nothing meant, a value", firstValue, nullptr, nullptr, false},
  };
  // KeyLiesBetween takes the tree found now, then what was there and what the command meant to
  // leave.
  for (const Case& c : cases) EXPECT_EQ(KeyLiesBetween(c.now, c.before, c.intended), c.between) << c.what;
}

TEST(JournalRecord, PutBackTextsNameWhatUndoDoes) {
  const JournalRecord r = SampleRecord();
  EXPECT_EQ(DescribePutBack(r.changes[0]),
            R"(HKEY_LOCAL_MACHINE\SOFTWARE\T 的值 Start 恢复为 2 (REG_DWORD))");
  // An empty value name is shown as the default value, and since it did not exist the put-back is
  // a removal.
  EXPECT_EQ(DescribePutBack(r.changes[1]), R"(删除 HKEY_LOCAL_MACHINE\SOFTWARE\T 的值 (默认))");
  EXPECT_EQ(DescribePutBack(r.changes[2]), R"(恢复注册表项 HKEY_CURRENT_USER\Software\T\Sub (3 个值))");
  EXPECT_EQ(DescribePutBack(r.changes[3]), R"(恢复文件 C:\windows\x.dll)");
  // REG_SZ data is UTF-16 bytes; "a\0b\0\0\0" shows as "ab", with the terminating NUL dropped.
  EXPECT_EQ(DescribeValueData(1, std::string("a\0b\0\0\0", 6)), "\"ab\" (REG_SZ)");
  // A name kept exactly, with a lone surrogate, is shown as U+FFFD.
  JournalChange odd = r.changes[1];
  odd.valueName = Utf16ToExactUtf8(u"Acc\xD800Odd");
  EXPECT_EQ(DescribePutBack(odd), "删除 HKEY_LOCAL_MACHINE\\SOFTWARE\\T 的值 Acc\xEF\xBF\xBDOdd");
}

namespace {

// Builds a change at one place: Value and Key kinds put it in key, File and Folder kinds in path;
// valueName is set whatever the kind.
JournalChange At(JournalChange::Kind kind, const std::string& where, const std::string& valueName = "") {
  JournalChange c;
  c.kind = kind;
  (kind == JournalChange::Kind::Value || kind == JournalChange::Kind::Key ? c.key : c.path) = where;
  c.valueName = valueName;
  return c;
}

}  // namespace

// Which changes touch one place: what a key's tree holds, the very value,
// files and the folders made around them; never a near name, and never the
// registry and the file system together.
TEST(JournalRecord, ChangesMeetWhereTheirPlacesOverlap) {
  using K = JournalChange::Kind;
  const std::string run = R"(HKEY_LOCAL_MACHINE\SOFTWARE\Run)";
  struct Case {
    const char* what;
    JournalChange a, b;
    bool meet;
  };
  // Letter case never matters, a key meets everything at or below it, a value meets only its own
  // name or a key above it, and a near name such as RunOnce never meets Run.
  const Case cases[] = {
      {"the same value", At(K::Value, run, "A"), At(K::Value, run, "A"), true},
      {"the same value, other letter case", At(K::Value, run, "a"), At(K::Value, AsciiUpper(run), "A"), true},
      {"two values of one key", At(K::Value, run, "A"), At(K::Value, run, "B"), false},
      {"the default value and a named one", At(K::Value, run, ""), At(K::Value, run, "A"), false},
      {"a value in a key", At(K::Value, run, "A"), At(K::Key, run), true},
      {"a value below a key", At(K::Value, run + "\\Sub", "A"), At(K::Key, run), true},
      {"a key and a value above it", At(K::Key, run + "\\Sub"), At(K::Value, run, "A"), false},
      {"a key below a key", At(K::Key, run + "\\Sub"), At(K::Key, run), true},
      {"a key above a key", At(K::Key, run), At(K::Key, run + "\\Sub"), true},
      {"keys of near names", At(K::Key, run), At(K::Key, run + "Once"), false},
      {"a value of a key with a near name", At(K::Value, run + "Once", "A"), At(K::Key, run), false},
      {"the same file", At(K::File, R"(C:\a\x.lnk)"), At(K::File, R"(c:\A\X.LNK)"), true},
      {"two files of one folder", At(K::File, R"(C:\a\x.lnk)"), At(K::File, R"(C:\a\y.lnk)"), false},
      {"a file in a folder made", At(K::File, R"(C:\a\x.lnk)"), At(K::Folder, R"(C:\a)"), true},
      {"a folder made in one made", At(K::Folder, R"(C:\a)"), At(K::Folder, R"(C:\a\b)"), true},
      {"folders of near names", At(K::Folder, R"(C:\a)"), At(K::Folder, R"(C:\ab)"), false},
      {"a key and a file of the same text", At(K::Key, R"(C:\a)"), At(K::File, R"(C:\a)"), false},
  };
  // Each case is checked in both argument orders, since ChangesMeet must be symmetric.
  for (const Case& c : cases) {
    EXPECT_EQ(ChangesMeet(c.a, c.b), c.meet) << c.what;
    EXPECT_EQ(ChangesMeet(c.b, c.a), c.meet) << c.what << " (the other way)";
  }
}

// What is taken back together: each change meeting a marked one, through
// chains of them, and nothing that meets none.
TEST(JournalRecord, ChangesMeetingMarkedOnesAreMarkedThroughChains) {
  using K = JournalChange::Kind;
  const std::string top = R"(HKEY_LOCAL_MACHINE\SOFTWARE\T)";
  // Indices 0 to 5: a value in key S, key S, the top key, a value under a near-named key, a file,
  // and the folder holding it.
  const std::vector<JournalChange> changes = {
      At(K::Value, top + "\\S", "V"), At(K::Key, top + "\\S"), At(K::Key, top),
      At(K::Value, top + "Other", "V"), At(K::File, R"(C:\a\x)"), At(K::Folder, R"(C:\a)")};
  struct Case {
    const char* what;
    std::vector<bool> marked, expected;
  };
  // Marking index 0 reaches key S and through it the top key; the near-named key's value stays on
  // its own because it meets nothing else.
  const Case cases[] = {
      {"none marked", {false, false, false, false, false, false}, {false, false, false, false, false, false}},
      {"a value marks its keys", {true, false, false, false, false, false}, {true, true, true, false, false, false}},
      {"the top key marks what it holds", {false, false, true, false, false, false}, {true, true, true, false, false, false}},
      {"a near name stays alone", {false, false, false, true, false, false}, {false, false, false, true, false, false}},
      {"a folder marks its file", {false, false, false, false, false, true}, {false, false, false, false, true, true}},
      {"fewer marks given than changes", {true}, {true, true, true, false, false, false}},
  };
  for (const Case& c : cases) {
    std::vector<bool> marked = c.marked;
    // MarkChangesMeeting updates marked in place, so each case starts from its own copy.
    MarkChangesMeeting(changes, marked);
    EXPECT_EQ(marked, c.expected) << c.what;
  }
}

namespace {

// Copies the four bytes of n in host byte order; on a little-endian machine 1 becomes
// "\x01\0\0\0", the layout of REG_DWORD data.
std::string Dword(std::uint32_t n) { return std::string(reinterpret_cast<const char*>(&n), 4); }

// Every change it builds carries DWORD type 4 and the given number as data; content matters only
// for key trees.
JournalChange PutBackOf(JournalChange::Kind kind, const std::string& key, const std::string& valueName,
                        bool existed, std::uint32_t number = 0, RegKeyContent content = {}) {
  JournalChange c = At(kind, key, valueName);
  c.existed = existed;
  c.type = 4;
  c.data = Dword(number);
  c.content = std::move(content);
  return c;
}

// Maps a possibly absent key to one string, so absence and content compare with the same EXPECT_EQ
// and a failure prints a readable value.
std::string Shown(const std::optional<RegKeyContent>& place) {
  return place ? KeyFingerprint(*place) : AbsentFingerprint();
}

}  // namespace

// What a put-back leaves of a place, worked out in memory: values written
// back or removed in it or below it, trees above, at or below it back as
// they were or gone, and the keys a write makes on its way.
TEST(JournalRecord, APutBackLaidOverAPlaceLeavesWhatUndoWould) {
  using K = JournalChange::Kind;
  const std::string top = R"(HKEY_LOCAL_MACHINE\SOFTWARE\T)";
  // The place holds value A=1 and subkey S holding V=1; the braces give name, values and subkeys
  // in that order.
  const RegKeyContent place{"", {{"A", 4, Dword(1)}}, {{"S", {{"V", 4, Dword(1)}}, {}}}};
  const RegKeyContent w3{"", {{"W", 4, Dword(3)}}, {}};
  // The child "t" matches the place T regardless of case, so putting this tree back leaves the
  // place holding only Z.
  const RegKeyContent above{"", {}, {{"t", {{"Z", 4, Dword(9)}}, {}}}};
  // This tree has no child for T, so putting it back removes the place.
  const RegKeyContent aboveWithout{"", {{"Q", 4, Dword(1)}}, {{"Other", {}, {}}}};
  struct Case {
    const char* what;
    JournalChange change;
    std::optional<RegKeyContent> before, after;
  };
  // A value write under an absent place makes each key on its way, as the "where nothing is" cases
  // show; a removal never makes one.
  const Case cases[] = {
      {"a value written back", PutBackOf(K::Value, top, "A", true, 2), place,
       RegKeyContent{"", {{"A", 4, Dword(2)}}, place.subkeys}},
      {"a value written back, in other letter case", PutBackOf(K::Value, AsciiUpper(top), "a", true, 2), place,
       RegKeyContent{"", {{"A", 4, Dword(2)}}, place.subkeys}},
      {"a value removed", PutBackOf(K::Value, top, "A", false), place, RegKeyContent{"", {}, place.subkeys}},
      {"an absent value removed", PutBackOf(K::Value, top, "B", false), place, place},
      {"a value removed where its key is not", PutBackOf(K::Value, top + "\\Missing", "X", false), place, place},
      {"a value below, where nothing is", PutBackOf(K::Value, top + "\\S\\New", "X", true, 5), std::nullopt,
       RegKeyContent{"", {}, {{"S", {}, {{"New", {{"X", 4, Dword(5)}}, {}}}}}}},
      {"the place's tree back", PutBackOf(K::Key, top, "", true, 0, w3), std::nullopt, w3},
      {"the place's tree removed", PutBackOf(K::Key, top, "", false), place, std::nullopt},
      {"a tree above back", PutBackOf(K::Key, R"(HKEY_LOCAL_MACHINE\SOFTWARE)", "", true, 0, above), place,
       RegKeyContent{"", {{"Z", 4, Dword(9)}}, {}}},
      {"a tree above back without the place", PutBackOf(K::Key, R"(HKEY_LOCAL_MACHINE\SOFTWARE)", "", true, 0, aboveWithout),
       place, std::nullopt},
      {"a tree above removed", PutBackOf(K::Key, R"(HKEY_LOCAL_MACHINE\SOFTWARE)", "", false), place, std::nullopt},
      {"a tree below back", PutBackOf(K::Key, top + "\\S", "", true, 0, w3), place,
       RegKeyContent{"", place.values, {{"S", {{"W", 4, Dword(3)}}, {}}}}},
      {"a tree below removed", PutBackOf(K::Key, top + "\\s", "", false), place, RegKeyContent{"", place.values, {}}},
      {"a tree below back, where nothing is", PutBackOf(K::Key, top + "\\S\\D", "", true, 0, w3), std::nullopt,
       RegKeyContent{"", {}, {{"S", {}, {{"D", {{"W", 4, Dword(3)}}, {}}}}}}},
      {"a tree below removed, where nothing is", PutBackOf(K::Key, top + "\\S", "", false), std::nullopt,
       std::nullopt},
  };
  for (const Case& c : cases) {
    // LayPutBack changes laid in place, given the change and the path of the place it is laid
    // over.
    std::optional<RegKeyContent> laid = c.before;
    LayPutBack(c.change, top, laid);
    EXPECT_EQ(Shown(laid), Shown(c.after)) << c.what;
  }
}

namespace {

// Builds depth nested keys named k1, k2 and so on, each above the deepest holding one DWORD value
// L whose low byte is level mod 256; depth 0 gives an empty key.
RegKeyContent Chain(int depth) {
  RegKeyContent top;
  RegKeyContent* key = &top;
  for (int level = 1; level <= depth; ++level) {
    key->values = {{"L", 4, std::string(1, static_cast<char>(level % 256)) + std::string(3, '\0')}};
    key->subkeys.emplace_back();
    // key points into the subkey list just grown, and that list is never appended to again, so the
    // pointer stays valid as the walk goes down.
    key = &key->subkeys.back();
    key->name = "k" + std::to_string(level);
  }
  return top;
}

// A sample record with only its id changed, as one journal line.
std::string RecordLine(long long id) {
  JournalRecord r = SampleRecord();
  r.id = id;
  return JournalRecordJson(r);
}

}  // namespace

// Keys nest up to 512 levels: every such tree reads back whole, and so does a
// record written before trees were kept as a flat list.
TEST(JournalRecord, KeyTreesOfEveryDepthReadBack) {
  for (int depth : {0, 1, 40, 64, 512}) {
    JournalRecord r = SampleRecord();
    r.changes[2].content = Chain(depth);
    r.changes[2].content.subkeys.push_back({"sibling", {{"S", 1, "x"}}, {}});
    JsonValue json;
    ASSERT_TRUE(ParseRecordedJson(JournalRecordJson(r), json)) << depth;
    JournalRecord back;
    ASSERT_TRUE(ReadJournalRecord(json, back)) << depth;
    EXPECT_EQ(KeyFingerprint(back.changes[2].content), KeyFingerprint(r.changes[2].content)) << depth;
    EXPECT_NE(KeyFingerprint(back.changes[2].content), KeyFingerprint(Chain(depth))) << depth;
  }
  // A record in the older nested form, with content as name, values and subkeys, must still read.
  const std::string nested =
      R"({"id":1,"time":"t","program":"p","command":"c","items":[],"changes":[{"kind":"key","key":"K","existed":true,"after":"",)"
      R"("content":{"n":"","v":[{"n":"A","t":4,"d":"01000000"}],"k":[{"n":"Sub","v":[],"k":[]}]}}]})";
  const JournalContents old = ParseJournal(nested);
  ASSERT_EQ(old.records.size(), 1u);
  ASSERT_EQ(old.records[0].changes[0].content.subkeys.size(), 1u);
  EXPECT_EQ(old.records[0].changes[0].content.subkeys[0].name, "Sub");
  // A flat list that skips a level or starts below the top is not a tree.
  for (const char* tree : {R"([{"d":0,"n":"","v":[]},{"d":2,"n":"x","v":[]}])",
                           R"([{"d":1,"n":"","v":[]}])", R"([{"d":0,"n":"","v":[]},{"d":0,"n":"","v":[]}])",
                           R"([])"}) {
    // Each list skips a level, starts below the top, has two tops, or is empty, and each must make
    // its whole line unreadable.
    const std::string line =
        R"({"id":1,"time":"t","program":"p","command":"c","items":[],"changes":[{"kind":"key","key":"K","existed":true,"after":"","tree":)" +
        std::string(tree) + "}]}";
    EXPECT_EQ(ParseJournal(line).unreadableLines, std::vector<int>{1}) << tree;
  }
}

// A key tree kept as a copy: the record names the copy and its digest, not
// the tree, and reads back so; the copy's text is the tree's flat list,
// which reads back as the tree. A kept tree without its digest, or a copy
// that is no flat list, is not read.
TEST(JournalRecord, AKeptTreeIsNamedNotHeld) {
  JournalRecord r = SampleRecord();
  JournalChange& key = r.changes[2];
  const RegKeyContent tree = key.content;
  key.content = RegKeyContent();
  key.backup = "7-2";
  // A backup name together with a 64-character digest is what makes a key change keep its tree as
  // a copy.
  key.backupDigest = std::string(64, 'a');
  ASSERT_TRUE(key.KeepsTreeCopy());
  const std::string line = JournalRecordJson(r);
  // The tree itself is not written into the record, only the copy's name and digest.
  EXPECT_EQ(line.find("\"tree\""), std::string::npos);
  const JournalContents back = ParseJournal(line);
  ASSERT_EQ(back.records.size(), 1u) << line;
  const JournalChange& read = back.records[0].changes[2];
  EXPECT_TRUE(read.KeepsTreeCopy());
  EXPECT_EQ(read.backup, "7-2");
  EXPECT_EQ(read.backupDigest, key.backupDigest);
  EXPECT_EQ(BeforeFingerprint(read), "");  // the copy's tree is read when needed
  EXPECT_NE(DescribePutBack(read).find("7-2"), std::string::npos);
  EXPECT_NE(DescribeBefore(read).find("backup\\7-2"), std::string::npos);

  RegKeyContent copied;
  // The copy's text is the same flat list KeyTreeJson writes for a tree, so it reads back to an
  // equal fingerprint.
  ASSERT_TRUE(ReadKeyTreeJson(KeyTreeJson(tree), copied));
  EXPECT_EQ(KeyFingerprint(copied), KeyFingerprint(tree));
  // Empty text, an empty list, a list starting below the top, and a single object instead of a
  // list are all refused.
  for (const char* text : {"", "[]", R"([{"d":1,"n":"","v":[]}])", R"({"d":0,"n":"","v":[]})"}) {
    RegKeyContent none;
    EXPECT_FALSE(ReadKeyTreeJson(text, none)) << text;
  }
  // A key change with a backup but no digest is unreadable.
  const std::string noDigest =
      R"({"id":1,"time":"t","program":"p","command":"c","items":[],"changes":[{"kind":"key","key":"K","existed":true,"after":"","backup":"1-1"}]})";
  EXPECT_EQ(ParseJournal(noDigest).unreadableLines, std::vector<int>{1});
}

// Undo walks back from the newest line: a line it cannot read stops it there,
// unless the journal marked that line as a torn append.
TEST(JournalRecord, UndoNeverStepsOverALineItCannotRead) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    // Record ids the walk treats as undone already, besides those with undo marks in the journal.
    std::vector<long long> alsoUndone;
    long long record;  // 0: none
    int unreadableLine;
  };
  // The start of a record cut off mid-append.
  const std::string torn = "{\"id\":77,\"ti";
  const std::vector<Case> cases = {
      {"newest record", {RecordLine(1), RecordLine(2)}, {}, 2, 0},
      {"newest line unreadable", {RecordLine(1), "garbage"}, {}, 0, 2},
      {"unreadable between, newest readable", {RecordLine(1), "garbage", RecordLine(2)}, {}, 2, 0},
      {"unreadable above the next open record",
       {RecordLine(1), "garbage", RecordLine(2), JournalUndoneJson(2, "t")}, {}, 0, 2},
      {"the walk's own undone records count", {RecordLine(1), "garbage", RecordLine(2)}, {2}, 0, 2},
      {"torn append marked", {RecordLine(1), torn, JournalTornJson(2, "t"), RecordLine(2)}, {2}, 1, 0},
      {"unreadable below every open record", {"garbage", RecordLine(1)}, {}, 1, 0},
      {"nothing left but an unreadable line", {"garbage", RecordLine(1), JournalUndoneJson(1, "t")}, {}, 0, 1},
      {"nothing at all", {RecordLine(1), JournalUndoneJson(1, "t")}, {}, 0, 0},
  };
  for (const Case& c : cases) {
    std::string text;
    for (const std::string& line : c.lines) text += line + "\n";
    const JournalContents contents = ParseJournal(text);
    const UndoTarget target = NextUndoTarget(contents, c.alsoUndone);
    EXPECT_EQ(target.record ? target.record->id : 0, c.record) << c.name;
    EXPECT_EQ(target.unreadableLine, c.unreadableLine) << c.name;
  }
  const JournalContents marked = ParseJournal(RecordLine(1) + "\n" + torn + "\n" + JournalTornJson(2, "t") + "\n");
  // A line that a torn mark names moves from the unreadable list to the torn list.
  EXPECT_TRUE(marked.unreadableLines.empty());
  EXPECT_EQ(marked.tornLines, std::vector<int>{2});
}

// Ids run from 1 to kLastJournalId, each one another can follow: a record or
// undo mark with any other id is an unreadable line like a malformed one, and
// the next id never passes the last (0: none is left).
TEST(JournalRecord, IdsOutsideTheirRangeMakeTheirLineUnreadable) {
  const long long largest = std::numeric_limits<long long>::max();
  const long long smallest = std::numeric_limits<long long>::min();
  const struct {
    std::string line;  // after a record with id 1
    bool readable;
    long long nextId;
  } cases[] = {
      {RecordLine(2), true, 3},
      {RecordLine(kLastJournalId - 1), true, kLastJournalId},
      {RecordLine(kLastJournalId), true, 0},
      {RecordLine(largest), false, 2},
      {RecordLine(0), false, 2},
      {RecordLine(-1), false, 2},
      {RecordLine(smallest), false, 2},
      {JournalUndoneJson(1, "t"), true, 2},
      {JournalUndoneJson(kLastJournalId, "t"), true, 0},
      {R"({"undone":9223372036854775807})", false, 2},
      {JournalUndoneJson(0, "t"), false, 2},
      {JournalUndoneJson(-5, "t"), false, 2},
      {JournalUndoneJson(smallest, "t"), false, 2},
  };
  for (const auto& c : cases) {
    const JournalContents contents = ParseJournal(RecordLine(1) + "\n" + c.line + "\n");
    EXPECT_EQ(contents.unreadableLines, c.readable ? std::vector<int>{} : std::vector<int>{2}) << c.line;
    // An undo mark at the last id counts as much as a record there: either leaves no id for the
    // next record, shown as 0.
    EXPECT_EQ(contents.NextId(), c.nextId) << c.line;
  }
}

// A torn mark is written on the line after the append it marks: one that
// names no line before its own marks nothing and is itself unreadable.
TEST(JournalRecord, ATornMarkNamesALineBeforeItsOwn) {
  const struct {
    std::string mark;  // the third line, after a record and a torn line
    std::vector<int> torn, unreadable;
  } cases[] = {
      {JournalTornJson(2, "t"), {2}, {}},
      {JournalTornJson(1, "t"), {1}, {2}},
      {JournalTornJson(3, "t"), {}, {2, 3}},
      {JournalTornJson(4, "t"), {}, {2, 3}},
      {JournalTornJson(0, "t"), {}, {2, 3}},
      {JournalTornJson(-2, "t"), {}, {2, 3}},
      {R"({"torn":4294967298})", {}, {2, 3}},  // 2 when cut to 32 bits
  };
  for (const auto& c : cases) {
    const JournalContents contents = ParseJournal(RecordLine(1) + "\n{\"id\":2,\"ti\n" + c.mark + "\n");
    EXPECT_EQ(contents.tornLines, c.torn) << c.mark;
    EXPECT_EQ(contents.unreadableLines, c.unreadable) << c.mark;
  }
}

TEST(JournalRecord, FileFingerprintsTakenInPiecesEqualWholeOnes) {
  const std::string bytes = "some file bytes, read in chunks";
  FileFingerprinter pieces;
  // Adding in pieces, including an empty one, must give the same fingerprint as hashing the whole
  // at once.
  pieces.Add(bytes.data(), 5);
  pieces.Add(bytes.data() + 5, 0);
  pieces.Add(bytes.data() + 5, bytes.size() - 5);
  EXPECT_EQ(pieces.Finish(), FileFingerprint(bytes));
  // A fingerprinter given no bytes matches the fingerprint of an empty file.
  EXPECT_EQ(FileFingerprinter().Finish(), FileFingerprint(""));
}
