#pragma once
// The text of a document a person or a script saved (a profile): UTF-8 with
// or without a byte-order mark, or UTF-16 with one, which Notepad's
// "Unicode" and Windows PowerShell 5.1's ">" write. Any other encoding is
// refused saying what it looks like, so the person knows how to save it
// again. Pure.
#include <string>

// The document as UTF-8 without a byte-order mark. False, with a problem of
// the form "line N: (document): what is wrong", for UTF-32, UTF-16 without
// a byte-order mark, and UTF-16 that is cut short or holds a surrogate
// without its partner. Text without a byte-order mark is passed on as it
// is; whether it is well-formed UTF-8 is the reader's to say, with the
// field it is in.
bool DecodeDocumentText(const std::string& bytes, std::string& utf8, std::string& problem);

// What text that is not UTF-8 looks like, for the refusal: "GBK (code page
// 936, the ANSI code page of Simplified Chinese Windows)", a single-byte
// ANSI code page, or binary data.
std::string NotUtf8LooksLike(const std::string& bytes);
