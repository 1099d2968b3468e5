#include "console/history_report.h"

#include "console/tool_version.h"
#include "core/json_text.h"
#include "core/utf.h"
#include "journal/undo.h"

namespace {

std::string Text(const std::string& text) { return JsonQuoted(DisplayText(text)); }

// A text member that is null when the record does not have it.
std::string OptionalText(const std::string& text) { return text.empty() ? "null" : Text(text); }

std::string StateText(const HistoryChange& change) {
  switch (change.state) {
    case ChangeStateNow::AsLeft: return "未变 / as left";
    case ChangeStateNow::ChangedSince:
      if (change.newer != 0) {
        const std::string id = std::to_string(change.newer);
        return "已被较新的更改 #" + id + " 修改 / changed since by #" + id;
      }
      return "之后已被其他方式修改 / changed since by other means";
    case ChangeStateNow::Undone:
      return change.undoneBy > 0 ? "已撤销 / undone (#" + std::to_string(change.undoneBy) + ")"
                                 : "已撤销 / undone";
  }
  return "";
}

std::string RecordLine(const HistoryEntry& entry) {
  const JournalRecord& record = *entry.record;
  std::string line = DescribeRecordFully(record) + " - " + std::to_string(record.changes.size()) +
                     " 处更改 / changes";
  if (!record.restorePoint.empty()) line += " [系统还原点 / restore point: " + record.restorePoint + "]";
  if (entry.state == RecordStateNow::Undone) line += " [已撤销 / undone]";
  if (entry.state == RecordStateNow::PartlyUndone)
    line += " [部分撤销,仍有效 / partly undone, in force: " + RemainingChanges(entry) + "]";
  line += "\n";
  for (const HistoryChange& change : entry.changes) {
    line += "  " + std::to_string(change.index + 1) + ". " + change.place + ": " + change.before + " → " +
            change.after + (change.item.empty() ? "" : " [" + change.item + "]") + " " + StateText(change) + "\n";
  }
  return line;
}

std::string UndoLine(const HistoryEntry& entry) {
  const JournalUndo& undo = *entry.undo;
  std::string line = DescribeStamp(undo) + " - 撤销了 / put back #" + std::to_string(undo.record) + ": " +
                     ChangeNumbers(undo.changes) + "\n";
  for (const std::string& putBack : entry.putBack) line += "    " + putBack + "\n";
  return line;
}

std::string StampJson(const JournalStamp& stamp, const char* kind) {
  return std::string("{\"id\":") + std::to_string(stamp.id) + ",\"kind\":\"" + kind + "\",\"time\":" +
         JsonQuoted(IsoTime(stamp)) + ",\"account\":" + OptionalText(stamp.account) + ",\"program\":" +
         Text(stamp.program) + ",\"command\":" + Text(stamp.command);
}

std::string ChangeJson(const HistoryChange& change, const JournalChange& recorded) {
  static const char* const kKinds[] = {"value", "key", "file", "folder"};
  return "{\"change\":" + std::to_string(change.index + 1) + ",\"kind\":\"" +
         kKinds[static_cast<int>(recorded.kind)] + "\",\"place\":" + JsonQuoted(change.place) +
         ",\"before\":" + JsonQuoted(change.before) + ",\"after\":" + JsonQuoted(change.after) +
         ",\"item\":" + OptionalText(change.item) + ",\"state\":\"" + ChangeStateKey(change.state) +
         "\",\"undoneBy\":" + (change.undoneBy > 0 ? std::to_string(change.undoneBy) : std::string("null")) +
         ",\"newerChange\":" + (change.newer != 0 ? std::to_string(change.newer) : std::string("null")) + "}";
}

std::string EntryJson(const HistoryEntry& entry) {
  if (entry.undo != nullptr) {
    const JournalUndo& undo = *entry.undo;
    std::string out = StampJson(undo, "undo") + ",\"undoes\":" + std::to_string(undo.record) + ",\"putBack\":[";
    for (std::size_t i = 0; i < undo.changes.size(); ++i) {
      out += (i ? ",{\"change\":" : "{\"change\":") + std::to_string(undo.changes[i] + 1) + ",\"what\":" +
             (i < entry.putBack.size() ? JsonQuoted(entry.putBack[i]) : std::string("null")) + "}";
    }
    return out + "]}";
  }
  const JournalRecord& record = *entry.record;
  std::string out = StampJson(record, "command") + ",\"items\":[";
  for (std::size_t i = 0; i < record.items.size(); ++i) out += (i ? "," : "") + Text(record.items[i]);
  out += "],\"restorePoint\":" + OptionalText(record.restorePoint) + ",\"state\":\"" +
         RecordStateKey(entry.state) + "\",\"interrupted\":" + (record.interrupted ? "true" : "false") +
         ",\"changes\":[";
  for (std::size_t i = 0; i < entry.changes.size(); ++i)
    out += (i ? "," : "") + ChangeJson(entry.changes[i], record.changes[entry.changes[i].index]);
  return out + "]}";
}

}  // namespace

std::string IsoTime(const JournalStamp& stamp) {
  std::string time = DisplayText(stamp.time);
  if (time.size() == 19 && time[10] == ' ') time[10] = 'T';
  return time + stamp.utcOffset;
}

std::string HistoryText(const std::vector<HistoryEntry>& entries) {
  if (entries.empty()) return "没有记录的更改 / no change is recorded\n";
  std::string text;
  for (const HistoryEntry& entry : entries) text += entry.undo != nullptr ? UndoLine(entry) : RecordLine(entry);
  return text;
}

std::string HistoryJson(const std::vector<HistoryEntry>& entries, const JournalContents& contents) {
  std::string out = "{\"schema\":" + std::to_string(kHistorySchema) + ",\"tool\":" + ToolJson() + ",\"records\":[\n";
  for (std::size_t i = 0; i < entries.size(); ++i) out += (i ? ",\n" : "") + EntryJson(entries[i]);
  // Each line by its number in its own file (journal.jsonl or a segment), and where it lies.
  std::string numbers, places;
  for (std::size_t i = 0; i < contents.unreadableLines.size(); ++i) {
    const JournalLinePlace place = contents.PlaceOf(contents.unreadableLines[i]);
    numbers += (i ? "," : "") + std::to_string(place.line);
    places += std::string(i ? "," : "") + "{\"file\":" + Text(place.file.empty() ? "journal.jsonl" : place.file) +
              ",\"line\":" + std::to_string(place.line) +
              ",\"setAside\":" + OptionalText(place.setAside) + "}";
  }
  return out + "],\"unreadableLines\":[" + numbers + "],\"unreadable\":[" + places + "]}\n";
}
