/*
 * Declares a RowHost that keeps what a scan adds instead of drawing it: rows become
 * CollectedControl entries in a vector, the fixed status labels, buttons and progress bars are
 * held as captions in a separate map, and each message box text is kept. A caller runs a scan
 * against it and then reads Controls and Messages.
 */
#pragma once
// The rows of a scan without a window: each control the scan adds, with the
// settings the window would show, in creation order.
#include <map>
#include <string>
#include <vector>

#include "core/row_host.h"

// CollectingHost fills these fields by position in the order kind, list, name, text, top, ticked,
// enabled, icon, so reordering them changes what each AddRow stores.
struct CollectedControl {
  enum class Kind { Button, CheckBox, Label, Edit, Image, Separator };
  Kind kind = Kind::Label;
  ResultList list = ResultList::Registry;
  // text is the caption, or an edit's text; empty for images and separators.
  std::string name, text;
  int top = 0;
  bool ticked = false, enabled = true;
  // Stays -1 for every kind except Image.
  int icon = -1;
};

// "button", "checkbox", "label", "edit", "image", "separator".
const char* ControlKindName(CollectedControl::Kind kind);

class CollectingHost : public RowHost {
 public:
  CollectingHost();

  bool AddRowButton(ResultList list, const std::string& name, int top, const std::string& caption,
                    int left, int width, int height) override;
  bool AddRowCheckBox(ResultList list, const std::string& name, int top, const std::string& caption,
                      int left, int width, int height, bool ticked, bool enabled) override;
  bool AddRowLabel(ResultList list, const std::string& name, int top, const std::string& caption,
                   int left, int width, int height, std::uint32_t colour, int alignment) override;
  bool AddRowEdit(ResultList list, const std::string& name, int top, const std::string& text,
                  int left, int width, int height, std::uint32_t colour) override;
  bool AddRowImage(ResultList list, const std::string& name, int top, int left, int width,
                   int height, int iconIndex) override;
  bool AddRowSeparator(ResultList list, const std::string& name, int top, int width,
                       int height) override;
  void ClearList(ResultList list) override;
  // List updates need no batching without a window, so both calls do nothing.
  void BeginListUpdate(ResultList) override {}
  void EndListUpdate(ResultList) override {}
  std::vector<std::string> ListControlNames(ResultList list) const override;
  bool HasControl(const std::string& name) const override;
  std::string GetCaption(const std::string& name) const override;
  void SetCaption(const std::string& name, const std::string& caption) override;
  bool IsEnabled(const std::string& name) const override;
  void SetEnabled(const std::string& name, bool enabled) override;
  bool IsCheckBox(const std::string& name) const override;
  bool IsTicked(const std::string& name) const override;
  void SetTicked(const std::string& name, bool ticked) override;
  // Progress is not recorded.
  void SetProgress(const std::string&, int, int, int) override {}
  // Kept for the report; Yes/No questions answer No, so nothing a scan asks
  // about is done without the user.
  int ShowMessage(const std::string& text, const std::string& caption, unsigned style) override;
  void ProcessPendingMessages() override {}

  // The reference sees later changes, and element pointers into it can shift after Add or
  // ClearList.
  const std::vector<CollectedControl>& Controls() const { return controls_; }
  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  // Used by every AddRow; false, with a message, when the name is taken.
  bool Add(CollectedControl control);
  CollectedControl* Find(const std::string& name);
  const CollectedControl* Find(const std::string& name) const;

  std::vector<CollectedControl> controls_;
  std::map<std::string, std::string> fixedCaptions_;  // status labels the scans write
  // Duplicate-name notices from Add and each ShowMessage text, in the order they came.
  std::vector<std::string> messages_;
};
