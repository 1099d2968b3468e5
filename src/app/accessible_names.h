#pragma once
// What a screen reader (Active Accessibility) learns of a control beyond what
// Windows derives from it: a control answers WM_GETOBJECT with its usual
// object, whose name, description and role say what the window knows.
// Works the same from Windows XP on: no dynamic annotation is needed.
#include <string>

#include <windows.h>

struct AccessibleAnnotation {
  bool hasName = false;
  std::string name;         // replaces the control's own name when hasName
  std::string description;  // "" keeps the control's own
  long role = 0;            // 0 keeps the control's own role (ROLE_SYSTEM_*)
};

// The annotation of a control, asked afresh each time a screen reader asks
// (a button's caption changes while it works); false: none.
using AnnotationSource = bool (*)(HWND control, AccessibleAnnotation& annotation);

// Answers WM_GETOBJECT for OBJID_CLIENT: the control's own object
// (ownAnswer, what its window procedure answered, else the standard object
// Windows makes for its class), annotated. False for other objects or when
// no object could be made: the caller answers as it would have.
bool AnswerAccessibleObject(HWND control, WPARAM wParam, LPARAM lParam, LRESULT ownAnswer,
                            AnnotationSource source, LRESULT& result);
