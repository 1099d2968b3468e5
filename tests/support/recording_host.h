#pragma once
// A RowHost without a window: records every control with its settings, so a
// test can run a whole scan and compare the rows with a table.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/row_host.h"

struct RecordedControl {
  enum class Kind { Button, CheckBox, Label, Edit, Image, Separator, Fixed };
  Kind kind = Kind::Fixed;
  ResultList list = ResultList::Registry;
  std::string name;
  int top = 0, left = 0, width = 0, height = 0;
  std::string caption;
  bool ticked = false;
  bool enabled = true;
  std::uint32_t colour = 0;
  int alignment = -1;
  int iconIndex = -1;
  int progressMin = 0, progressMax = 100, progressPos = 0;
};

struct RecordedMessage {
  std::string text, caption;
  unsigned style = 0;
};

class RecordingHost : public RowHost {
 public:
  // Fixed controls of the window that scans touch by name.
  RecordingHost() {
    for (const char* n : {"Label1", "Label2", "Label3", "Button1", "Button2", "Button3", "Button4",
                          "Button5", "Button6", "Button7", "Button8", "Button9", "Button10",
                          "Button11", "Button12", "ProgressBar1", "ProgressBar2", "ProgressBar3",
                          "ComboBox1", "ComboBox2", "ComboBox3"}) {
      RecordedControl c;
      c.name = n;
      fixed_[n] = c;
    }
  }

  int answer = kIdYes;  // what Yes/No boxes answer
  Cancellation closing;  // requested: the window has been closed
  std::vector<RecordedMessage> messages;
  std::vector<std::string> updates;  // "begin N" / "end N" per list update, N the list

  bool AddRowButton(ResultList list, const std::string& name, int top, const std::string& caption,
                    int left, int width, int height) override {
    return Add(list, RecordedControl::Kind::Button, name, top, caption, left, width, height);
  }
  bool AddRowCheckBox(ResultList list, const std::string& name, int top, const std::string& caption,
                      int left, int width, int height, bool ticked, bool enabled) override {
    if (!Add(list, RecordedControl::Kind::CheckBox, name, top, caption, left, width, height))
      return false;
    rows_.back().ticked = ticked;
    rows_.back().enabled = enabled;
    return true;
  }
  bool AddRowLabel(ResultList list, const std::string& name, int top, const std::string& caption,
                   int left, int width, int height, std::uint32_t colour, int alignment) override {
    if (!Add(list, RecordedControl::Kind::Label, name, top, caption, left, width, height))
      return false;
    rows_.back().colour = colour;
    rows_.back().alignment = alignment;
    return true;
  }
  bool AddRowEdit(ResultList list, const std::string& name, int top, const std::string& text,
                  int left, int width, int height, std::uint32_t colour) override {
    if (!Add(list, RecordedControl::Kind::Edit, name, top, text, left, width, height)) return false;
    rows_.back().colour = colour;
    return true;
  }
  bool AddRowImage(ResultList list, const std::string& name, int top, int left, int width,
                   int height, int iconIndex) override {
    if (!Add(list, RecordedControl::Kind::Image, name, top, "", left, width, height)) return false;
    rows_.back().iconIndex = iconIndex;
    return true;
  }
  bool AddRowSeparator(ResultList list, const std::string& name, int top, int width,
                       int height) override {
    return Add(list, RecordedControl::Kind::Separator, name, top, "", 0, width, height);
  }

  void ClearList(ResultList list) override {
    rows_.erase(std::remove_if(rows_.begin(), rows_.end(),
                               [list](const RecordedControl& c) { return c.list == list; }),
                rows_.end());
  }
  void BeginListUpdate(ResultList list) override {
    updates.push_back("begin " + std::to_string(static_cast<int>(list)));
  }
  void EndListUpdate(ResultList list) override {
    updates.push_back("end " + std::to_string(static_cast<int>(list)));
  }
  std::vector<std::string> ListControlNames(ResultList list) const override {
    std::vector<std::string> names;
    for (const auto& c : rows_)
      if (c.list == list) names.push_back(c.name);
    return names;
  }
  bool HasControl(const std::string& name) const override { return Find(name) != nullptr; }
  std::string GetCaption(const std::string& name) const override {
    const auto* c = Find(name);
    return c ? c->caption : std::string();
  }
  void SetCaption(const std::string& name, const std::string& caption) override {
    if (auto* c = Find(name)) c->caption = caption;
  }
  bool IsEnabled(const std::string& name) const override {
    const auto* c = Find(name);
    return c && c->enabled;
  }
  void SetEnabled(const std::string& name, bool enabled) override {
    if (auto* c = Find(name)) c->enabled = enabled;
  }
  bool IsCheckBox(const std::string& name) const override {
    const auto* c = Find(name);
    return c && c->kind == RecordedControl::Kind::CheckBox;
  }
  bool IsTicked(const std::string& name) const override {
    const auto* c = Find(name);
    return c && c->ticked;
  }
  void SetTicked(const std::string& name, bool ticked) override {
    if (auto* c = Find(name)) c->ticked = ticked;
  }
  void SetProgress(const std::string& name, int minimum, int maximum, int position) override {
    if (auto* c = Find(name)) {
      c->progressMin = minimum;
      c->progressMax = maximum;
      c->progressPos = position;
    }
  }
  int ShowMessage(const std::string& text, const std::string& caption, unsigned style) override {
    messages.push_back({text, caption, style});
    return (style & 0xF) == kMbYesNo ? answer : 1;
  }
  void ProcessPendingMessages() override {}
  const Cancellation& Closing() const override { return closing; }

  // Test access.
  const RecordedControl* Control(const std::string& name) const { return Find(name); }
  const std::vector<RecordedControl>& Rows() const { return rows_; }

 private:
  bool Add(ResultList list, RecordedControl::Kind kind, const std::string& name, int top,
           const std::string& caption, int left, int width, int height) {
    if (Find(name) != nullptr) {
      messages.push_back({"控件名称重复：" + name, "Sctavik", kMbIconExclamation});
      return false;
    }
    RecordedControl c;
    c.kind = kind;
    c.list = list;
    c.name = name;
    c.top = top;
    c.caption = caption;
    c.left = left;
    c.width = width;
    c.height = height;
    rows_.push_back(c);
    return true;
  }
  const RecordedControl* Find(const std::string& name) const {
    for (const auto& c : rows_)
      if (c.name == name) return &c;
    auto it = fixed_.find(name);
    return it == fixed_.end() ? nullptr : &it->second;
  }
  RecordedControl* Find(const std::string& name) {
    return const_cast<RecordedControl*>(static_cast<const RecordingHost*>(this)->Find(name));
  }

  std::vector<RecordedControl> rows_;
  std::map<std::string, RecordedControl> fixed_;
};
