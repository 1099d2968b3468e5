// Registry paths and the texts stored with them, from any bytes: a path that
// splits joins back from its root's name and sub-path; "at or below" is a
// path's own, its children's and no other name's; hex turns back into the
// bytes; cleaned text has no line break pair or NUL left and cleans to itself;
// the system's name of a machine key is that key's and no longer path's.
#include <string>

#include "core/registry_key_name.h"
#include "core/registry_path.h"
#include "fuzz_support.h"

namespace {

void CheckSplit(const std::string& path) {
  RootHandleValue root = 1;
  std::string sub = "before";
  const bool split = RegSplitPath(path, root, sub);
  if (!split) {
    Holds(root == 0 && sub.empty(), "a path that does not split gives no root and no sub-path");
    return;
  }
  const std::string trimmed = !path.empty() && path.back() == '\\' ? path.substr(0, path.size() - 1) : path;
  const std::string rootName = trimmed.substr(0, trimmed.find('\\'));
  Holds(root != 0 && RegRootFromName(rootName) == root, "the root is the one its name names");
  const std::string joined = sub.empty() ? rootName : rootName + "\\" + sub;
  Holds(joined == trimmed || (sub.empty() && trimmed == rootName + "\\"), "a path that splits joins back");
  Holds(RegPathIsAtOrBelow(trimmed, rootName), "a path lies at or below its root");
}

void CheckBelow(const std::string& path, const std::string& top) {
  Holds(RegPathIsAtOrBelow(path, path) && RegPathIsAtOrBelow(path + "\\" + top, path),
        "a path is at or below itself, and its children below it");
  if (RegPathIsAtOrBelow(path, top) && RegPathIsAtOrBelow(top, path))
    Holds(RegNamesEqual(path, top), "two paths each at or below the other are the same");
  Holds(RegNamesEqual(path, AsciiUpper(path)) && AsciiUpper(path).size() == path.size() &&
            AsciiUpper(path).find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos,
        "upper case changes only ASCII letters");
}

void CheckHex(const std::string& bytes) {
  Holds(HexTextToBin(BinToHexText(bytes)) == bytes, "bytes turned to hex turn back");
  const std::string read = HexTextToBin(bytes);
  Holds(BinToHexText(read) == AsciiUpper(bytes.substr(0, 2 * read.size())),
        "hex read back is the text's leading pairs");
}

template <typename Text>
void CheckClean(const Text& text) {
  const Text clean = RegCleanText(text);
  Holds(text.compare(0, clean.size(), clean) == 0, "cleaned text is the text's start");
  Holds(clean.find(typename Text::value_type(0)) == Text::npos, "cleaned text holds no NUL");
  for (std::size_t i = 0; i + 1 < clean.size(); ++i)
    Holds(!(clean[i] == '\r' && clean[i + 1] == '\n'), "cleaned text holds no CR LF");
  Holds(RegCleanText(clean) == clean, "cleaned text cleans to itself");
}

// The name the system reports for an opened key against the path named: any
// two texts compare without harm, and a machine path's own name matches it
// while the name of a key below it does not.
void CheckKernelName(const std::string& path, const std::string& kernelName) {
  RegKernelNameIsPath(kernelName, path, kernelName);
  RootHandleValue root = 0;
  std::string sub;
  if (!RegSplitPath(path, root, sub) || root != RegRootFromName("HKEY_LOCAL_MACHINE") || sub.empty()) return;
  if (sub.find("\\\\") != std::string::npos || sub.front() == '\\') return;  // no empty names
  const std::string own = "\\REGISTRY\\MACHINE\\" + sub;
  Holds(RegKernelNameIsPath(own, path, ""), "a machine key's own name is the path's");
  Holds(!RegKernelNameIsPath(own + "\\Below", path, ""), "a key below is not the path's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = InputText(data, size);
  const std::size_t lineEnd = text.find('\n');
  const std::string path = text.substr(0, lineEnd);
  const std::string top = lineEnd == std::string::npos ? std::string() : text.substr(lineEnd + 1);
  CheckSplit(path);
  CheckSplit(top);
  CheckBelow(path, top);
  CheckKernelName(path, top);
  CheckHex(text);
  CheckClean(text);
  std::u16string wide(size / 2, u'\0');
  for (std::size_t i = 0; i < wide.size(); ++i)
    wide[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
  CheckClean(wide);
  Holds(RegTerminateText(wide) == RegCleanText(wide) + u'\0', "terminated text ends in exactly one NUL");
  return 0;
}
