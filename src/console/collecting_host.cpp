/*
 * Records the rows a scan builds as plain data, not window controls, so a console command can
 * report them afterwards. Every AddRow call funnels into Add, which refuses a name already held by
 * a collected or a fixed control and notes the clash in the message list. The readers and setters
 * look a name up among the collected controls first, then among the fixed status controls the
 * constructor seeds. Position, size, colour and alignment arguments are accepted and dropped, and
 * message boxes are answered without a user.
 */
#include "console/collecting_host.h"

#include <algorithm>

namespace {

// The window's fixed controls that scans write to by name.
constexpr const char* kFixedControls[] = {"Label1", "Label2", "Label3", "Button1", "Button2",
                                          "Button3", "ProgressBar1", "ProgressBar2",
                                          "ProgressBar3"};

}  // namespace

// Any value outside the six named kinds falls through to "label", the same word the default kind
// gives.
const char* ControlKindName(CollectedControl::Kind kind) {
  switch (kind) {
    case CollectedControl::Kind::Button: return "button";
    case CollectedControl::Kind::CheckBox: return "checkbox";
    case CollectedControl::Kind::Label: return "label";
    case CollectedControl::Kind::Edit: return "edit";
    case CollectedControl::Kind::Image: return "image";
    case CollectedControl::Kind::Separator: return "separator";
  }
  return "label";
}

CollectingHost::CollectingHost() {
  // Seeding each fixed name with an empty caption lets HasControl and GetCaption know it before
  // any scan writes to it, and makes Add refuse a row of that name.
  for (const char* name : kFixedControls) fixedCaptions_[name] = "";
}

bool CollectingHost::Add(CollectedControl control) {
  // The new control is dropped and the earlier one keeps its caption and state, so names stay
  // unique across collected and fixed controls together.
  if (HasControl(control.name)) {
    messages_.push_back("控件名称重复：" + control.name);
    return false;
  }
  controls_.push_back(std::move(control));
  return true;
}

CollectedControl* CollectingHost::Find(const std::string& name) {
  for (auto& c : controls_)
    if (c.name == name) return &c;
  return nullptr;
}

const CollectedControl* CollectingHost::Find(const std::string& name) const {
  for (const auto& c : controls_)
    if (c.name == name) return &c;
  return nullptr;
}

bool CollectingHost::AddRowButton(ResultList list, const std::string& name, int top,
                                  const std::string& caption, int, int, int) {
  // Layout arguments are not kept; a button starts unticked and enabled with no icon, the braces
  // following CollectedControl's field order.
  return Add({CollectedControl::Kind::Button, list, name, caption, top, false, true, -1});
}

bool CollectingHost::AddRowCheckBox(ResultList list, const std::string& name, int top,
                                    const std::string& caption, int, int, int, bool ticked,
                                    bool enabled) {
  return Add({CollectedControl::Kind::CheckBox, list, name, caption, top, ticked, enabled, -1});
}

bool CollectingHost::AddRowLabel(ResultList list, const std::string& name, int top,
                                 const std::string& caption, int, int, int, std::uint32_t, int) {
  return Add({CollectedControl::Kind::Label, list, name, caption, top, false, true, -1});
}

bool CollectingHost::AddRowEdit(ResultList list, const std::string& name, int top,
                                const std::string& text, int, int, int, std::uint32_t) {
  return Add({CollectedControl::Kind::Edit, list, name, text, top, false, true, -1});
}

bool CollectingHost::AddRowImage(ResultList list, const std::string& name, int top, int, int, int,
                                 int iconIndex) {
  // Only images carry an icon index, and their text stays empty.
  return Add({CollectedControl::Kind::Image, list, name, "", top, false, true, iconIndex});
}

bool CollectingHost::AddRowSeparator(ResultList list, const std::string& name, int top, int, int) {
  return Add({CollectedControl::Kind::Separator, list, name, "", top, false, true, -1});
}

void CollectingHost::ClearList(ResultList list) {
  // remove_if keeps the remaining controls in creation order; fixed controls are untouched, so
  // their captions survive a cleared list.
  controls_.erase(std::remove_if(controls_.begin(), controls_.end(),
                                 [list](const CollectedControl& c) { return c.list == list; }),
                  controls_.end());
}

std::vector<std::string> CollectingHost::ListControlNames(ResultList list) const {
  std::vector<std::string> names;
  for (const auto& c : controls_)
    if (c.list == list) names.push_back(c.name);
  return names;
}

bool CollectingHost::HasControl(const std::string& name) const {
  return Find(name) != nullptr || fixedCaptions_.count(name) != 0;
}

std::string CollectingHost::GetCaption(const std::string& name) const {
  // A collected name can never also be fixed, so the order of the two lookups does not change the
  // answer; an unknown name yields an empty string.
  if (const auto* c = Find(name)) return c->text;
  const auto fixed = fixedCaptions_.find(name);
  return fixed == fixedCaptions_.end() ? std::string() : fixed->second;
}

void CollectingHost::SetCaption(const std::string& name, const std::string& caption) {
  // A name that is neither collected nor fixed is ignored, not added.
  if (auto* c = Find(name)) {
    c->text = caption;
  } else if (fixedCaptions_.count(name) != 0) {
    fixedCaptions_[name] = caption;
  }
}

bool CollectingHost::IsEnabled(const std::string& name) const {
  const auto* c = Find(name);
  // Fixed controls always read enabled, since SetEnabled reaches only collected ones; an unknown
  // name reads disabled.
  return c ? c->enabled : fixedCaptions_.count(name) != 0;
}

void CollectingHost::SetEnabled(const std::string& name, bool enabled) {
  if (auto* c = Find(name)) c->enabled = enabled;
}

bool CollectingHost::IsCheckBox(const std::string& name) const {
  const auto* c = Find(name);
  return c && c->kind == CollectedControl::Kind::CheckBox;
}

bool CollectingHost::IsTicked(const std::string& name) const {
  const auto* c = Find(name);
  // Fixed and unknown names read unticked, and so do non-checkbox rows unless SetTicked set them.
  return c && c->ticked;
}

void CollectingHost::SetTicked(const std::string& name, bool ticked) {
  if (auto* c = Find(name)) c->ticked = ticked;
}

int CollectingHost::ShowMessage(const std::string& text, const std::string&, unsigned style) {
  messages_.push_back(text);
  // Only the low four bits of style pick the button set, so icon or default-button flags above
  // them still let a Yes/No question be answered kIdNo; every other style gets 1.
  return (style & 0xF) == kMbYesNo ? kIdNo : 1;
}
