#include "app/rows/result_rows.h"

namespace rows {

const PageControls& PageOf(ResultList list) {
  static const PageControls kRegistry{ResultList::Registry, "Label1", "ProgressBar1", "Button1"};
  static const PageControls kServices{ResultList::Services, "Label2", "ProgressBar2", "Button6"};
  static const PageControls kStartup{ResultList::Startup, "Label3", "ProgressBar3", "Button11"};
  switch (list) {
    case ResultList::Registry: return kRegistry;
    case ResultList::Services: return kServices;
    case ResultList::Startup: return kStartup;
  }
  return kRegistry;
}

ListWriter::ListWriter(RowHost& host, ResultList list) : host_(host), page_(PageOf(list)) {}

ListWriter::~ListWriter() { EndUpdate(); }

void ListWriter::EndUpdate() {
  if (!updating_) return;
  updating_ = false;
  host_.EndListUpdate(page_.list);
}

void ListWriter::Begin(const std::string& firstStatus, int progressMax) {
  at_.Reset();
  progressMax_ = progressMax;
  if (!updating_) host_.BeginListUpdate(page_.list);
  updating_ = true;
  host_.ClearList(page_.list);
  host_.SetEnabled(page_.scanButton, false);
  Progress(0);
  if (!firstStatus.empty()) Status(firstStatus);
}

void ListWriter::Status(const std::string& text) { host_.SetCaption(page_.statusLabel, text); }

void ListWriter::Progress(int position) {
  host_.SetProgress(page_.progressBar, 0, progressMax_, position);
}

bool ListWriter::NextRow() { return AdvanceRow(host_, page_.list, at_); }

bool ListWriter::AddItemRow(const ItemRowArgs& r) {
  const ResultList list = page_.list;
  return host_.AddRowImage(list, r.imageName, at_.iconTop, kIconLeft, kIconSize, kIconSize,
                           r.icon) &&
         host_.AddRowCheckBox(list, r.tickBoxName, at_.tickBoxTop, r.caption, kTickBoxLeft,
                              kTickBoxWidth, kTickBoxHeight, r.ticked, r.enabled) &&
         host_.AddRowLabel(list, r.adviceName, at_.textTop, r.advice, kAdviceLeft, kAdviceWidth,
                           kAdviceHeight, kColourLightGrey, kAlignRight) &&
         host_.AddRowButton(list, r.buttonName, at_.buttonTop, r.buttonCaption, kButtonLeft,
                            kButtonWidth, kButtonHeight) &&
         NextRow();
}

bool ListWriter::AddEntryRow(const EntryRowArgs& r) {
  const ResultList list = page_.list;
  return host_.AddRowImage(list, r.imageName, at_.iconTop, kIconLeft, kIconSize, kIconSize,
                           r.icon) &&
         host_.AddRowEdit(list, r.nameFieldName, at_.textTop, r.name, kNameFieldLeft,
                          kFieldWidth, kFieldHeight, kColourBlack) &&
         host_.AddRowEdit(list, r.pathFieldName, at_.textTop, r.pathText, kPathFieldLeft,
                          kFieldWidth, kFieldHeight, kColourLightGrey) &&
         host_.AddRowButton(list, r.buttonName, at_.buttonTop, r.buttonCaption, kButtonLeft,
                            kButtonWidth, kButtonHeight) &&
         NextRow();
}

bool ListWriter::AddInfoLine(const std::string& name, const std::string& text,
                             std::uint32_t colour) {
  return host_.AddRowLabel(page_.list, name, at_.textTop, text, 0, kInfoLineWidth,
                           kInfoLineHeight, colour, kAlignCentre) &&
         NextRow();
}

void ListWriter::Finish(const std::string& closingStatus) {
  EndUpdate();
  Progress(progressMax_);
  host_.SetEnabled(page_.scanButton, true);
  Status(closingStatus);
}

void ListWriter::Abandon() {
  EndUpdate();
  host_.SetEnabled(page_.scanButton, true);
}

void BeginRowAction(RowHost& host, const std::string& buttonName) {
  host.SetEnabled(buttonName, false);
  host.SetCaption(buttonName, kRunningCaption);
}

void EndRowAction(RowHost& host, const std::string& buttonName, bool reachedEndState) {
  if (reachedEndState) {
    host.SetCaption(buttonName, kDoneCaption);
  } else {
    host.SetCaption(buttonName, kFailedCaption);
    host.SetEnabled(buttonName, true);
  }
}

}  // namespace rows
