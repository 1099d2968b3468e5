// A page's reads as a list, for the benchmark's floors: recorded once from the
// program's own scan (read_recorder.h), written to a file, and replayed by the
// floor program with plain Win32 calls. Each distinct read is kept once, in
// the order first seen: the floor is what the page needs to read, not how
// often the program happens to read it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TraceRead {
  // 'K' key opened, 'V' value read, 'S' subkeys listed, 'N' value names
  // listed, 'I' key information, 'A' file attributes, 'X' extended file
  // attributes, 'F' folder listed, 'O' file opened (extra: 1 information by
  // handle, 2 security, 4 catalogue hash,
  // 8 catalogue SHA-256 hash), 'Z' version information (name:
  // the sub-blocks asked for, each ending in '|'), 'P' process list, 'T' an
  // embedded signature verified, 'U' a catalogue signature verified, 'R' the
  // printers listed (flags, level in access), 'C' one of the page's row
  // controls (path: its kind, 'I' picture, 'S' separator line, 'T' tick box,
  // 'L' text, 'E' field, 'B' button; root, flags, access, share: its left,
  // top, width and height; attributes: its style; name: its text).
  // 'C': a tick box created ticked, beside its style (not a window style: the
  // floor sends BM_SETCHECK).
  static constexpr std::uint32_t kTicked = 0x80000000u;

  wchar_t kind = 0;
  std::uint32_t root = 0;   // registry: the predefined root key
  std::uint32_t flags = 0;  // registry: access mask; files: 1 when redirection was off
  std::uint32_t access = 0, share = 0, disposition = 0, attributes = 0;  // 'O'
  std::uint32_t extra = 0;     // 'O': what was asked of the open file
  std::uint32_t security = 0;  // 'O': the SECURITY_INFORMATION asked for
  std::wstring path;
  std::wstring name;

  std::wstring Identity() const;
};

class ReadTrace {
 public:
  // Adds a read unless the same one is there already; its index either way.
  size_t Add(const TraceRead& read);
  TraceRead& At(size_t index) { return reads_[index]; }
  const std::vector<TraceRead>& Reads() const { return reads_; }
  // Another trace's reads that this one lacks, appended in their order.
  void Merge(const ReadTrace& other);
  size_t CountOf(wchar_t kind) const;
  // Every read added, the same ones again included: what the program asked.
  size_t Asked() const { return asked_; }

  bool Save(const std::wstring& file) const;
  bool Load(const std::wstring& file);

 private:
  std::vector<TraceRead> reads_;
  std::vector<std::wstring> identities_;
  size_t asked_ = 0;
};

// The reads done with plain Win32 calls, each key opened once; returns the
// number of reads it could not replay (catalogue signatures).
int ReplayReads(const ReadTrace& trace);
