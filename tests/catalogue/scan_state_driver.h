#pragma once
// Drives the registry (through a RegistrySandbox) into the state in which a
// catalogue item's test holds or fails, so a scan test can put every item in
// a known list.
#include <string>

#include "catalogue/tweak_catalogue.h"
#include "catalogue/scan_sandbox.h"

// Makes `test` evaluate to `want` as far as the registry, files and the
// environment decide it (editions are the facts' business).
inline void DriveTest(const TweakTest& t, bool want, const SystemFacts& facts,
                      RegistrySandbox& box) {
  using Op = TweakTest::Op;
  switch (t.op) {
    case Op::Always:
    case Op::EditionIn:
    case Op::FamilyIs:
    case Op::Is64Bit:
    // Start-menu files and processes are set up by the tests that need them.
    case Op::RegFolderFileExists:
    case Op::ProcessRunning:
      break;
    case Op::DwordIs:
      box.Dword(t.path, t.value, want ? t.number : t.number + 1);
      break;
    case Op::DwordPresentIs:
      if (want)
        box.Dword(t.path, t.value, t.number);
      else
        box.RemoveValue(t.path, t.value);
      break;
    case Op::TextIs:
    case Op::TextIsNoCase:
    case Op::TextPresentIs:
      box.Text(t.path, t.value, want ? t.text : "~" + t.text);
      break;
    case Op::BinaryHexIs:
      box.BinaryHex(t.path, t.value, want ? t.text : "AB" + t.text.substr(2));
      break;
    case Op::ValueExists:
    case Op::ValueAbsent:
      if (want == (t.op == Op::ValueExists))
        box.Text(t.path, t.value, "1");
      else
        box.RemoveValue(t.path, t.value);
      break;
    case Op::KeyExists:
    case Op::KeyAbsent:
      if (want == (t.op == Op::KeyExists))
        box.CreateKey(t.path);
      else
        box.RemoveKey(t.path);
      break;
    case Op::WindirFileExists:
      box.WindirFile(t.text, want);
      break;
    case Op::EnvIsNoCase:
      box.Env(t.value, want ? t.text : "z:");
      break;
    case Op::OnBitness:
      DriveTest(t.children[facts.is64BitWindows ? 0 : 1], want, facts, box);
      break;
    case Op::All:
    case Op::Any:
      // All true / Any false: every child; otherwise the first child decides.
      if (want == (t.op == Op::All)) {
        for (const auto& c : t.children) DriveTest(c, want, facts, box);
      } else {
        DriveTest(t.children.front(), want, facts, box);
      }
      break;
    case Op::Not:
      DriveTest(t.children.front(), !want, facts, box);
      break;
  }
}

inline void DriveItem(const TweakItem& item, TweakState target, const SystemFacts& facts,
                      RegistrySandbox& box) {
  DriveTest(item.precondition, target != TweakState::NotApplicable, facts, box);
  if (target == TweakState::NotApplicable) return;
  const bool optimised = target == TweakState::Optimised;
  // Where a first-list rule and the test read the same value, the one that
  // decides the target state is written last.
  const bool ownFirstList = item.firstListWhen.op != TweakTest::Op::Always;
  if (ownFirstList && optimised) DriveTest(item.firstListWhen, false, facts, box);
  DriveTest(item.optimised, optimised, facts, box);
  if (ownFirstList && !optimised) DriveTest(item.firstListWhen, true, facts, box);
}
