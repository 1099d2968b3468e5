/*
 * Each change method first records an Undo entry holding the state it is about to overwrite, then
 * writes through the sysaccess helpers. Entries pile up in undo_, and Restore pops them newest
 * first, so several changes to one value unwind back to the oldest saved state. Registry values
 * are saved with their raw type and bytes, and a removed key is saved as its whole tree of subkeys
 * and values. A key that did not exist is recorded only as its highest missing ancestor. The
 * destructor calls Restore, so a sandbox declared at the top of a test undoes everything when the
 * test leaves scope.
 */
#pragma once
// Registry changes made by a scan test, each saved before it is made and put
// back (last first) when the sandbox ends, so the tests can run again and
// again in the same Wine prefix. Also files under %windir% and environment
// variables of the test process.
#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sysaccess/fs_redirection.h"
#include "sysaccess/registry.h"
#include "sysaccess/win_text.h"
#include "sysaccess/system.h"

class RegistrySandbox {
 public:
  RegistrySandbox() = default;
  // Copying is deleted because two copies would each replay the same undo entries in their
  // destructors.
  RegistrySandbox(const RegistrySandbox&) = delete;
  RegistrySandbox& operator=(const RegistrySandbox&) = delete;
  ~RegistrySandbox() { Restore(); }

  void Dword(const std::string& path, const std::string& name, std::uint32_t number) {
    // The save must come before the write; the other change methods follow the same order.
    SaveValue(path, name);
    RegWriteDword(path, name, number);
  }
  void Text(const std::string& path, const std::string& name, const std::string& text) {
    SaveValue(path, name);
    RegWriteString(path, name, text);
  }
  void BinaryHex(const std::string& path, const std::string& name, const std::string& hex) {
    SaveValue(path, name);
    RegWriteBinaryHex(path, name, hex);
  }
  void RemoveValue(const std::string& path, const std::string& name) {
    SaveValue(path, name);
    RegRemoveValue(path, name);
  }
  void CreateKey(const std::string& path) {
    // An existing key is left alone and nothing is recorded, so Restore will not remove it.
    if (RegKeyExists(path)) return;
    SaveKey(path);
    // Writing and then removing a scratch value relies on the write creating the key and any
    // missing parents, which leaves an empty new key behind.
    RegWriteDword(path, kScratchValue, 0);
    RegRemoveValue(path, kScratchValue);
  }
  void RemoveKey(const std::string& path) {
    if (!RegKeyExists(path)) return;
    // The whole tree is captured before removal so Restore can rebuild it.
    SaveKey(path);
    RegRemoveKey(path);
  }
  // Only remembered, for a test that lets the program under test change them.
  void KeepValue(const std::string& path, const std::string& name) { SaveValue(path, name); }
  void KeepKey(const std::string& path) { SaveKey(path); }
  // A file under the Windows folder (present or not).
  void WindirFile(const std::string& suffix, bool present) {
    const std::string path = WindowsFolder() + suffix;
    // flag holds whether the file existed before the change; UndoOne deletes the file only when
    // flag is false.
    undo_.push_back({UndoKind::File, path, "", FileExists(path), {}, {}});
    if (present) {
      NativeFileSystemScope native;
      // CREATE_ALWAYS leaves an empty file, truncating one that exists; a failed create is
      // silently ignored.
      HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    } else {
      DeleteFileAt(path);
    }
  }
  void Env(const std::string& name, const std::string& value) {
    undo_.push_back({UndoKind::Env, name, GetEnvVar(name), true, {}, {}});
    SetEnvironmentVariableW(Wide(name).c_str(),
                            Wide(value).c_str());
  }

  // Newest first: after Dword(p, n, 1) then Dword(p, n, 2), the entries are [original, 1]; Restore
  // writes 1 and then the original. Because it empties undo_, the destructor's call after an
  // explicit Restore does nothing.
  void Restore() {
    while (!undo_.empty()) {
      UndoOne(undo_.back());
      undo_.pop_back();
    }
  }

 private:
  static constexpr const char* kScratchValue = "TavikScanTestScratch";
  enum class UndoKind { Value, ValueAbsent, KeyAbsent, KeyTree, File, Env };
  struct StoredValue {
    std::string relativeKey, name;
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
  };
  struct Undo {
    UndoKind kind;
    std::string path, name;
    // Read only for File entries; every other kind stores it but UndoOne ignores it.
    bool flag;
    std::vector<StoredValue> values;  // Value: one; KeyTree: the whole tree
    std::vector<std::string> keys;    // KeyTree: relative key paths ("" = the key)
  };

  static bool ReadAnyType(const std::string& path, const std::string& name, StoredValue& v) {
    // The first type code whose typed read succeeds is kept, together with its bytes; if none
    // succeeds, v is left unchanged.
    for (std::uint32_t type : {1u, 2u, 3u, 4u, 7u, 11u, 0u, 5u, 6u, 8u, 9u, 10u}) {
      std::vector<std::uint8_t> data;
      if (RegReadTypedBuffer(path, name, type, data)) {
        v.type = type;
        v.data = std::move(data);
        return true;
      }
    }
    return false;
  }

  // The highest missing key on the way to path: removing it undoes the
  // creation of path and every missing parent.
  static std::string TopMissingKey(const std::string& path) {
    // Example: for HKCU\A\B\C with HKCU\A present and B missing, the probe HKCU\A\B is missing and
    // becomes top, then HKCU\A exists and stops the walk, so HKCU\A\B is returned. A probe without
    // a backslash, the hive, is never returned.
    std::string top = path;
    std::string probe = path;
    for (;;) {
      const auto cut = probe.rfind('\\');
      if (cut == std::string::npos) break;
      probe = probe.substr(0, cut);
      if (RegKeyExists(probe) || probe.find('\\') == std::string::npos) break;
      top = probe;
    }
    return top;
  }

  void SaveValue(const std::string& path, const std::string& name) {
    if (!RegKeyExists(path)) {
      // The value name is dropped: removing the created branch on Restore removes the value with
      // it.
      undo_.push_back({UndoKind::KeyAbsent, TopMissingKey(path), "", false, {}, {}});
      return;
    }
    StoredValue v;
    v.name = name;
    // A value that exists but fails every typed read is recorded as absent, so Restore removes it.
    if (RegValueExists(path, name) && ReadAnyType(path, name, v)) {
      undo_.push_back({UndoKind::Value, path, name, true, {v}, {}});
    } else {
      undo_.push_back({UndoKind::ValueAbsent, path, name, false, {}, {}});
    }
  }

  void SaveTree(const std::string& root, const std::string& relative, Undo& undo) {
    const std::string path = relative.empty() ? root : root + "\\" + relative;
    // A key's own path is pushed before its subkeys are visited, so keys is in parent-first order.
    undo.keys.push_back(relative);
    std::vector<std::string> names;
    if (RegListNames(path, names, false)) {
      for (const auto& n : names) {
        StoredValue v;
        v.relativeKey = relative;
        v.name = n;
        // Values that cannot be read in any type are left out of the saved tree.
        if (ReadAnyType(path, n, v)) undo.values.push_back(v);
      }
    }
    std::vector<std::string> subkeys;
    if (RegListNames(path, subkeys, true))
      for (const auto& s : subkeys) SaveTree(root, relative.empty() ? s : relative + "\\" + s, undo);
  }

  void SaveKey(const std::string& path) {
    if (!RegKeyExists(path)) {
      undo_.push_back({UndoKind::KeyAbsent, TopMissingKey(path), "", false, {}, {}});
      return;
    }
    Undo undo{UndoKind::KeyTree, path, "", true, {}, {}};
    SaveTree(path, "", undo);
    undo_.push_back(std::move(undo));
  }

  static void UndoOne(const Undo& u) {
    switch (u.kind) {
      case UndoKind::Value:
        // The value is written back with its saved type and bytes.
        RegWriteTypedBuffer(u.path, u.name, u.values[0].type, u.values[0].data.data(),
                            static_cast<std::uint32_t>(u.values[0].data.size()));
        break;
      case UndoKind::ValueAbsent:
        RegRemoveValue(u.path, u.name);
        break;
      case UndoKind::KeyAbsent:
        RegRemoveKey(u.path);
        break;
      case UndoKind::KeyTree:
        // The key is removed first so that subkeys and values added since the save disappear. Each
        // saved key is then recreated with the scratch value, which brings back empty subkeys that
        // the value writes alone would not recreate.
        RegRemoveKey(u.path);
        for (const auto& k : u.keys) {
          const std::string p = k.empty() ? u.path : u.path + "\\" + k;
          RegWriteDword(p, kScratchValue, 0);
          RegRemoveValue(p, kScratchValue);
        }
        for (const auto& v : u.values) {
          const std::string p = v.relativeKey.empty() ? u.path : u.path + "\\" + v.relativeKey;
          RegWriteTypedBuffer(p, v.name, v.type, v.data.data(),
                              static_cast<std::uint32_t>(v.data.size()));
        }
        break;
      case UndoKind::File:
        if (!u.flag) DeleteFileAt(u.path);
        break;
      case UndoKind::Env:
        // For Env entries, path holds the variable name and name holds the value saved before the
        // change.
        SetEnvironmentVariableW(Wide(u.path).c_str(),
                                Wide(u.name).c_str());
        break;
    }
  }

  // The stack of undo entries, oldest first.
  std::vector<Undo> undo_;
};
