#include "core/journal_back_reader.h"

#include <algorithm>
#include <utility>

bool JournalTextSource::Size(std::uint64_t& size) {
  size = text_.size();
  return true;
}

bool JournalTextSource::ReadAt(std::uint64_t offset, std::size_t size, std::string& out) {
  if (offset > text_.size() || size > text_.size() - offset) return false;
  out.assign(text_, static_cast<std::size_t>(offset), size);
  return true;
}

// One file's lines from its end. Only the piece that holds the line asked
// for is read; a line longer than the limit is passed over without being
// held. Line numbers are counted from the file's start only when a line
// must be named (one that cannot be read, a torn mark): rare, and then the
// file is read once, in pieces.
class JournalBackReader::FileLines {
 public:
  enum class Step { Line, TooLong, End, Failed };

  FileLines(JournalFileSource& source, std::size_t lineLimit, std::size_t piece)
      : source_(source), lineLimit_(lineLimit), piece_(std::max<std::size_t>(piece, 1)) {}

  JournalFileSource& Source() { return source_; }

  // The line before the one given last (the file's last line first), without
  // its line end, and where it starts.
  Step Previous(std::string& text, std::uint64_t& start) {
    text.clear();
    if (!started_ && !Start()) return Step::Failed;
    if (done_) return Step::End;
    for (;;) {
      const std::size_t localEnd = static_cast<std::size_t>(end_ - bufferStart_);
      const std::size_t cut = localEnd == 0 ? std::string::npos : buffer_.rfind('\n', localEnd - 1);
      if (cut != std::string::npos || bufferStart_ == 0) {
        const std::size_t first = cut == std::string::npos ? 0 : cut + 1;
        start = bufferStart_ + first;
        if (cut == std::string::npos) done_ = true;
        else end_ = bufferStart_ + cut;
        if (localEnd - first > lineLimit_) return Step::TooLong;
        text.assign(buffer_, first, localEnd - first);
        return Step::Line;
      }
      if (localEnd > lineLimit_) return PassOverLongLine(start);
      // Pieces grow with the line, so a long line is read in a few calls.
      const std::uint64_t size = std::min<std::uint64_t>(std::max(piece_, localEnd), bufferStart_);
      std::string more;
      if (!source_.ReadAt(bufferStart_ - size, static_cast<std::size_t>(size), more)) return Step::Failed;
      more.append(buffer_, 0, localEnd);
      buffer_.swap(more);
      bufferStart_ -= size;
    }
  }

  // The 1-based line number of the line that starts at start; 0 when the
  // file cannot be read.
  int LineAt(std::uint64_t start) {
    if (!counted_) {
      std::uint64_t size = 0;
      if (!source_.Size(size)) return 0;
      std::string piece;
      for (std::uint64_t at = 0; at < size; at += piece.size()) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(piece_, size - at));
        if (!source_.ReadAt(at, n, piece)) return 0;
        for (std::size_t i = 0; i < n; ++i)
          if (piece[i] == '\n') newlines_.push_back(at + i);
      }
      counted_ = true;
    }
    return static_cast<int>(std::lower_bound(newlines_.begin(), newlines_.end(), start) - newlines_.begin()) +
           1;
  }

  std::vector<long long> tornNamed;  // lines of this file that a torn mark read so far names

 private:
  bool Start() {
    started_ = true;
    std::uint64_t size = 0;
    if (!source_.Size(size)) return false;
    end_ = size;
    if (size > 0) {
      std::string last;
      if (!source_.ReadAt(size - 1, 1, last)) return false;
      if (last[0] == '\n') end_ = size - 1;  // the last line's end, not a line of its own
    } else {
      done_ = true;
    }
    bufferStart_ = end_;
    return true;
  }

  // Finds where the line that ends at end_ starts, holding a piece at a time.
  Step PassOverLongLine(std::uint64_t& start) {
    buffer_.clear();
    for (std::uint64_t at = bufferStart_; at > 0;) {
      const std::uint64_t size = std::min<std::uint64_t>(piece_, at);
      std::string piece;
      if (!source_.ReadAt(at - size, static_cast<std::size_t>(size), piece)) return Step::Failed;
      const std::size_t cut = piece.rfind('\n');
      if (cut != std::string::npos) {
        start = at - size + cut + 1;
        end_ = at - size + cut;
        bufferStart_ = at - size;
        buffer_.swap(piece);
        return Step::TooLong;
      }
      at -= size;
    }
    start = 0;
    bufferStart_ = 0;
    done_ = true;
    return Step::TooLong;
  }

  JournalFileSource& source_;
  const std::size_t lineLimit_;
  const std::size_t piece_;
  bool started_ = false;
  bool done_ = false;
  std::uint64_t end_ = 0;          // where the next line asked for ends
  std::uint64_t bufferStart_ = 0;  // buffer_ holds the file from here, at least up to end_
  std::string buffer_;
  bool counted_ = false;
  std::vector<std::uint64_t> newlines_;
};

struct JournalBackReader::Line {
  JournalLine read;
  JournalLinePlace place;
  std::uint64_t start = 0;
};

JournalBackReader::JournalBackReader(std::vector<std::unique_ptr<JournalFileSource>> files,
                                     std::size_t lineLimit, SetAsideStands setAsideStands, std::size_t piece)
    : files_(std::move(files)), lineLimit_(lineLimit), setAsideStands_(std::move(setAsideStands)), piece_(piece) {}

JournalBackReader::~JournalBackReader() = default;
JournalBackReader::JournalBackReader(JournalBackReader&&) noexcept = default;
JournalBackReader& JournalBackReader::operator=(JournalBackReader&&) noexcept = default;

bool JournalBackReader::AtStart() const { return file_ >= files_.size(); }

// What the line is once the lines newer than it are known: a torn mark
// must come after the line it marks, a line a torn mark names is no
// unreadable one, and a set-aside record that was dealt with stops nothing.
// False when the file cannot be read to number the line.
bool JournalBackReader::Classify(FileLines& file, Line& line) {
  using K = JournalLine::Kind;
  // A mark or an undo is written after the record it takes back; one that
  // lies before it (a damaged or edited journal) takes nothing back.
  const bool beforeItsRecord =
      (line.read.kind == K::Undone && recordsRead_.count(line.read.number) != 0) ||
      (line.read.kind == K::Undo && recordsRead_.count(line.read.undo.record) != 0);
  if (beforeItsRecord) line.read.kind = K::Blank;
  switch (line.read.kind) {
    case K::Blank: return true;
    case K::Record: recordsRead_.insert(line.read.record.id); return true;
    case K::Undone: marked_.insert(line.read.number); return true;
    case K::Undo:
      taken_[line.read.undo.record].insert(line.read.undo.changes.begin(), line.read.undo.changes.end());
      return true;
    case K::Torn: {
      const int own = file.LineAt(line.start);
      if (own == 0) return false;
      if (line.read.number < own) {
        file.tornNamed.push_back(line.read.number);
        return true;
      }
      line.read.kind = K::Unreadable;  // and a later mark may name it torn
      return Classify(file, line);
    }
    case K::SetAside:
      if (setAsideStands_ && !setAsideStands_(line.read.setAside)) {
        line.read.kind = K::Blank;
        return true;
      }
      line.place = {file.Source().Name(), file.LineAt(line.start), line.read.setAside};
      if (std::find(file.tornNamed.begin(), file.tornNamed.end(), line.place.line) != file.tornNamed.end())
        line.read.kind = K::Blank;  // a torn append, marked as such
      return line.place.line != 0;
    case K::Unreadable: {
      const int number = file.LineAt(line.start);
      if (number == 0) return false;
      if (std::find(file.tornNamed.begin(), file.tornNamed.end(), number) != file.tornNamed.end())
        line.read.kind = K::Blank;  // a torn append, marked as such
      line.place = {file.Source().Name(), number, ""};
      return true;
    }
  }
  return true;
}

bool JournalBackReader::Taken(const JournalRecord& record, std::size_t change) const {
  if (marked_.count(record.id) != 0) return true;
  const auto taken = taken_.find(record.id);
  return taken != taken_.end() && taken->second.count(change) != 0;
}

bool JournalBackReader::Met(const JournalWant& want, const Line& line, std::size_t entries) const {
  using K = JournalLine::Kind;
  const JournalRecord& record = line.read.record;
  const bool stopsUndo = line.read.kind == K::Unreadable || line.read.kind == K::SetAside;
  switch (want.until) {
    case JournalWant::Until::NewestOpen:
      if (line.read.kind != K::Record) return stopsUndo;
      for (std::size_t i = 0; i < record.changes.size(); ++i)
        if (!Taken(record, i)) return true;
      return false;
    case JournalWant::Until::Item:
      if (line.read.kind != K::Record) return stopsUndo;
      for (std::size_t i = 0; i < record.changes.size(); ++i)
        if (ChangeBelongsTo(record.changes[i], want.item) && !Taken(record, i)) return true;
      return false;
    case JournalWant::Until::Record: return line.read.kind == K::Record && record.id <= want.id;
    case JournalWant::Until::Records: return entries >= want.count;
    case JournalWant::Until::Everything: return false;
  }
  return false;
}

bool JournalBackReader::ReadOlder(const JournalWant& want, JournalContents& contents, std::string& failedFile) {
  contents = JournalContents();
  std::vector<Line> lines;  // newest first
  std::size_t entries = 0;
  if (want.until == JournalWant::Until::Records && want.count == 0) {
    Settle(contents, 0);
    return true;
  }
  while (!AtStart()) {
    if (!lines_) lines_.reset(new FileLines(*files_[file_], lineLimit_, piece_));
    Line line;
    std::string text;
    const FileLines::Step step = lines_->Previous(text, line.start);
    if (step == FileLines::Step::End) {
      lines_.reset();
      ++file_;
      continue;
    }
    if (step == FileLines::Step::Failed) {
      failedFile = files_[file_]->Name();
      return false;
    }
    if (step == FileLines::Step::Line) line.read = ReadJournalLine(std::move(text));
    else line.read.kind = JournalLine::Kind::Unreadable;
    if (!Classify(*lines_, line)) {
      failedFile = files_[file_]->Name();
      return false;
    }
    if (line.read.kind == JournalLine::Kind::Record || line.read.kind == JournalLine::Kind::Undo) ++entries;
    lines.push_back(std::move(line));
    if (Met(want, lines.back(), entries)) break;
  }
  int number = 0;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    ++number;
    switch (it->read.kind) {
      case JournalLine::Kind::Blank: break;
      case JournalLine::Kind::Record:
        contents.records.push_back(std::move(it->read.record));
        contents.recordLines.push_back(number);
        break;
      case JournalLine::Kind::Undone: contents.undoneMarks.push_back(it->read.number); break;
      case JournalLine::Kind::Undo:
        contents.undos.push_back(std::move(it->read.undo));
        contents.undoLines.push_back(number);
        break;
      case JournalLine::Kind::Torn: contents.tornLines.push_back(static_cast<int>(it->read.number)); break;
      case JournalLine::Kind::SetAside:
      case JournalLine::Kind::Unreadable:
        contents.unreadableLines.push_back(number);
        contents.places[number] = it->place;
        break;
    }
  }
  Settle(contents, number);
  return true;
}

// Adds what earlier reads found that takes records back, newer than this
// read's lines (the last numbered lastLine), settles the undos, and keeps
// this read's for the reads after it.
void JournalBackReader::Settle(JournalContents& contents, int lastLine) {
  const std::vector<JournalUndo> undosRead = contents.undos;
  const std::vector<long long> marksRead = contents.undoneMarks;
  for (const JournalUndo& undo : undos_) {
    contents.undos.push_back(undo);
    contents.undoLines.push_back(++lastLine);
  }
  contents.undoneMarks.insert(contents.undoneMarks.end(), marks_.begin(), marks_.end());
  SettleUndos(contents);
  undos_.insert(undos_.begin(), undosRead.begin(), undosRead.end());
  marks_.insert(marks_.begin(), marksRead.begin(), marksRead.end());
}

std::string JournalSegmentName(long long firstId, long long lastId) {
  return "journal-" + std::to_string(firstId) + "-" + std::to_string(lastId) + ".jsonl";
}

namespace {

// A journal id written as the segment names write it: digits, no leading zero.
bool ReadId(const std::string& text, long long& id) {
  if (text.empty() || text.size() > 19 || text[0] == '0' ||
      text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  unsigned long long value = 0;
  for (char c : text) value = value * 10 + static_cast<unsigned>(c - '0');
  if (value > static_cast<unsigned long long>(kLastJournalId)) return false;
  id = static_cast<long long>(value);
  return true;
}

}  // namespace

bool ReadJournalSegmentName(const std::string& name, long long& firstId, long long& lastId) {
  static const std::string kStart = "journal-", kEnd = ".jsonl";
  if (name.size() <= kStart.size() + kEnd.size() || name.compare(0, kStart.size(), kStart) != 0 ||
      name.compare(name.size() - kEnd.size(), kEnd.size(), kEnd) != 0)
    return false;
  const std::string ids = name.substr(kStart.size(), name.size() - kStart.size() - kEnd.size());
  const std::size_t dash = ids.find('-');
  return dash != std::string::npos && ReadId(ids.substr(0, dash), firstId) &&
         ReadId(ids.substr(dash + 1), lastId) && firstId <= lastId;
}
