#pragma once
// The main window: the fixed form, the result lists and the row controls,
// reachable by name through RowHost. Handlers forward to commands.h.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <windows.h>
#include <commctrl.h>

#include "app/accessible_names.h"
#include "app/catalogue_workers.h"
#include "app/commands.h"
#include "app/form_layout.h"
#include "core/row_host.h"
#include "journal/journal_store.h"
#include "sysaccess/display.h"

// The main window's class, by which a second start finds the first.
extern const wchar_t* const kMainWindowClass;

enum class ControlKind {
  Page, PageControl, Label, Link, Button, ProgressBar, ScrollList, ComboBox, GroupBox,
  RowButton, RowCheckBox, RowLabel, RowEdit, RowImage, RowSeparator
};

struct ControlGeometry {
  int left = 0, top = 0, width = 0, height = 0;  // rows: relative to the list's first row
};

class MainWindow : public RowHost {
 public:
  using FactsSource = std::function<SystemFacts()>;
  MainWindow(const CatalogueWorkers& workers, FactsSource facts);
  ~MainWindow() override;
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // Builds the window (not yet shown) and runs FormCreate.
  bool Create(HINSTANCE instance);
  // FormShow (the three scans), then shows the window.
  void Show(int showCommand);
  HWND Handle() const { return window_; }
  // Replaces the shell notice sent after the registry one-click commands.
  void SetShellNotifier(std::function<void()> notifier) { shellNotifier_ = std::move(notifier); }
  // Replaces what the home-page link does with its address.
  void SetLinkOpener(std::function<void(const std::string&)> opener) {
    linkOpener_ = std::move(opener);
  }
  // Where the commands record their changes (the machine's journal by default).
  void SetJournal(JournalStore journal) { journal_ = std::move(journal); }
  // Where the whole-system commands ask for a system restore point (none
  // until the program sets the system's own).
  void SetRestorePoints(std::shared_ptr<RestorePointSystem> system) {
    restorePoints_ = std::move(system);
  }
  // Where the window takes its DPI and contrast from (the screen's by
  // default); set before Create. The DPI stays as it was at Create.
  void SetDisplaySource(std::function<DisplaySettings()> source) {
    displaySource_ = std::move(source);
  }
  int Dpi() const { return display_.dpi; }
  // The form's lengths (96-DPI pixels) at the window's DPI.
  int Px(int length) const;
  // True while a command runs (others are refused meanwhile).
  bool CommandRunning() const { return commandRunning_; }
  // Dialog-style keyboard handling for the message loop.
  bool TranslateDialogMessage(MSG& message);

  // For tests and the screenshot tool.
  HWND ControlHandle(const std::string& name) const;
  bool Geometry(const std::string& name, ControlGeometry& geometry) const;
  ControlKind KindOf(const std::string& name) const;
  int ScrollOffset(ResultList list) const;
  void SelectPage(int index);
  int SelectedPage() const;
  // Presses a button (or the link) as the user would.
  void Click(const std::string& name);

  // RowHost.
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
  void BeginListUpdate(ResultList list) override;
  void EndListUpdate(ResultList list) override;
  std::vector<std::string> ListControlNames(ResultList list) const override;
  bool HasControl(const std::string& name) const override;
  std::string GetCaption(const std::string& name) const override;
  void SetCaption(const std::string& name, const std::string& caption) override;
  bool IsEnabled(const std::string& name) const override;
  void SetEnabled(const std::string& name, bool enabled) override;
  bool IsCheckBox(const std::string& name) const override;
  bool IsTicked(const std::string& name) const override;
  void SetTicked(const std::string& name, bool ticked) override;
  void SetProgress(const std::string& progressBarName, int minimum, int maximum,
                   int position) override;
  int ShowMessage(const std::string& text, const std::string& caption, unsigned style) override;
  void ProcessPendingMessages() override;
  const Cancellation& Closing() const override { return closing_; }

 private:
  // A row control noted and not made yet, as it will be created.
  struct PendingRow {
    const wchar_t* windowClass = nullptr;
    std::string text;
    DWORD style = 0;
    int left = 0, top = 0, width = 0, height = 0;  // top: in the list's content
    bool ticked = false;
  };
  // A fixed control of a page not shown yet, with what it will show.
  struct PendingFixed {
    int page = 0;  // the page it belongs to (kOnMainWindow: the window)
    std::string caption;
    bool visible = false;
  };
  struct Control {
    HWND hwnd = nullptr;
    std::wstring wholeText;  // a row field's text that was cut to fit; its tip shows it
    ControlKind kind = ControlKind::Label;
    int list = -1;  // index of the result list for row controls
    int row = -1;   // row controls: the row of the list they belong to
    std::uint32_t colour = 0;
    int iconIndex = -1;
    std::optional<PendingRow> pending;  // a row not made yet (MakeNotedRows)
    std::optional<PendingFixed> pendingFixed;  // a fixed control not made yet
  };

  // Marks a command as running; at its end, a close asked for meanwhile happens.
  class CommandScope {
   public:
    explicit CommandScope(MainWindow& window);
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

   private:
    MainWindow& window_;
  };

  static LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  CommandContext Context();
  bool BuildForm();
  HWND CreateFixedControl(const FixedControl& fixed, const std::string& caption, bool visible);
  // Creates the noted fixed controls of a page (kOnMainWindow: of the window)
  // in their places in the form's order.
  void CreatePendingFixed(int page);
  void FillPlanBox(const std::string& name, HWND combo);  // the plan boxes' items
  // Shows or hides a fixed control, made or only noted.
  void SetFixedShown(const std::string& name, bool shown);
  bool IsNamed(HWND hwnd, const char* name) const;
  void FormCreate();
  HWND CreateControl(const wchar_t* windowClass, const std::string& text, DWORD style,
                     HWND parent, int left, int top, int width, int height, DWORD exStyle = 0);
  void Register(const std::string& name, HWND hwnd, ControlKind kind, int list = -1);
  const Control* Find(const std::string& name) const;
  const std::string* NameOf(HWND hwnd) const;
  // Row tooltips: each row button and tick box asks rowPreview for its text
  // when hovered; the tip window sizes itself, no control moves.
  void RelayRowTip(const MSG& message);
  void CreateRowTips();  // the tip window, when the mouse first comes over a row
  void RemoveRowTip(HWND control);
  void OnRowTipText(NMTTDISPINFOW& info);
  // Creates a row control after checking that its name is free. A row below
  // the view of a shown list, and while the window opens a row of a page not
  // shown, is only noted (PendingRow): made by the idle timer, or at once
  // when its list scrolls or is shown, a key is pressed, or a row of the
  // list is asked for by name. Creating the rows was most of a scan's time.
  bool AddRow(ResultList list, ControlKind kind, const std::string& name, const wchar_t* cls,
              const std::string& text, DWORD style, int left, int top, int width, int height,
              bool ticked = false);
  HWND CreateRowControl(int list, const PendingRow& row, std::wstring& wholeText);
  // A read-only row field's text that is wider than the field is cut in its
  // middle with an ellipsis (a path keeps its drive and its file's name);
  // the whole text is kept for the field's tip. False when it fits.
  bool CutToFit(HWND field, std::wstring& wholeText);
  // Pixels a row may take in the list: its client width less the vertical
  // scroll bar, so no row control runs under the bar when it shows.
  int RowRoom(int list) const;
  // Makes the noted rows of a list in their order, up to rowOrder_[end]: the
  // noted rows always follow the made ones, so the order among siblings
  // (which decides where Tab goes next) is the scan's.
  void MakeNotedRows(int list, size_t end);
  bool HasNotedRows(int list) const;
  void MakeAllNotedRows(int list);  // all of the list's noted rows
  void MakeNotedRowsInView(int list);  // up to the last one the list shows
  void MakeNotedRowsOfShownPage();  // before a key may move the focus to one
  void MakeNotedRowsWhileIdle();  // the timer's turn: a few of the shown list's
  void StartRowTimer();
  bool ListShown(int list) const;  // its page is the one shown
  // Find, with the control's list created first when its rows are only noted.
  const Control* FindCreated(const std::string& name) const;
  // Status lines and progress bars change once per scanned item, hundreds
  // of times in well under a second, and draw themselves on every change:
  // a change is shown at once when the control was last drawn
  // kStatusDrawIntervalMs ago or more, and otherwise kept and shown with the
  // next one, by the timer, when the control is read or handed out, or when
  // the command ends. The first kStatusDrawIntervalMs of a command are kept
  // too, as is the look of the buttons it turns off and on (their state
  // changes at once): a command that ends within them draws only where it
  // ended, with no flash of its start. The user still sees them move, and
  // they always end showing the latest state; what ends as it was drawn is
  // not drawn again.
  struct PacedControl {
    DWORD lastDrawn = 0;
    std::optional<std::wstring> text;  // kept status text
    std::optional<int> position;       // kept progress position
    std::optional<bool> drawnEnabled;  // the look on the screen, while a new one is kept
  };
  static constexpr DWORD kStatusDrawIntervalMs = 40;
  static constexpr UINT_PTR kPaceTimer = 1;
  // Made in turns of the message loop when it has nothing else to do: the
  // timer's message comes only after input and painting.
  static constexpr UINT_PTR kRowTimer = 2;
  static constexpr size_t kRowsPerIdleTurn = 32;
  bool DrawsNow(DWORD lastDrawn) const;  // a change may be drawn now
  void Pace(HWND hwnd, PacedControl& paced);
  void ShowKeptChange(HWND hwnd, PacedControl& paced);
  void ShowKeptChange(HWND hwnd);
  void ShowKeptChanges();
  void OnCommand(HWND child, int code);
  LRESULT OnControlColour(HDC dc, HWND child, UINT message, WPARAM wParam, LPARAM lParam);
  void OnDrawItem(const DRAWITEMSTRUCT& item);  // row pictures and separator lines
  // Scrolls the shown list under the mouse (or the shown page's list) by
  // the system's lines per notch, a line being a row.
  void OnMouseWheel(int delta, POINT screenPoint);
  // High contrast on: the lists, their texts and the link take the system's
  // colours; off: the form's own. Read again when the user changes it.
  void ApplyContrast();
  COLORREF RowTextColour(const Control& control) const;
  // A window larger than its monitor's work area scrolls its client area:
  // the page control moves under it.
  void SetUpWindowScrolling();
  void OnWindowScroll(int bar, int request);
  // The system menu's profile entries: the standard dialog, then the command.
  void OnProfileMenu(bool save);
  void OnPageChanged();
  int PageOfAccelerator(wchar_t key) const;  // -1 when no page caption underlines key

  // The keyboard and the focus (window_keys.cpp). Tab walks the tab strip and
  // the shown page's controls and rows in order; Ctrl+Tab and Ctrl+PgDn/PgUp
  // switch pages; the arrows, PgUp/PgDn and Home/End move among a list's
  // rows; Enter presses the focused button. True when the key was handled.
  bool HandleNavigationKey(const MSG& message);
  std::vector<HWND> TabStopsOfShownPage() const;
  HWND FirstStopOfShownPage() const;  // the tab strip when the page has none
  void MoveTabFocus(bool backwards);
  void SwitchPage(int step);
  bool MoveAmongRows(UINT key);
  // The control of a list's row that takes the focus, the preferred kind first.
  HWND RowFocusTarget(int list, int row, ControlKind preferred) const;
  int NextFocusableRow(int list, int from, int step, ControlKind preferred) const;
  // A control of ours took the focus: remembered for the window's next
  // activation, and a row is scrolled into view.
  void OnControlFocus(HWND hwnd);
  // A focused control is about to be disabled or destroyed: the focus moves
  // on to the next sensible control first, and comes back to it when it is
  // enabled again while the focus still waits where it was put.
  void MoveFocusOff(const std::string& name, const Control& control);
  HWND FallbackFocusOfPage(int page, HWND except) const;
  void ResumeFocus(const std::string& name, HWND hwnd);
  void RestoreFocus();  // the window is active again
  void FocusShownPage();  // the page changed: the focus does not stay on a hidden one
  // Screen readers: the names, descriptions and roles the window adds to
  // its controls (window_access.cpp).
  static bool AnnotationOf(HWND control, AccessibleAnnotation& annotation);
  bool Annotate(HWND control, AccessibleAnnotation& annotation) const;
  bool Annotated(HWND control) const;  // a control whose object says more
  std::string RowItemTitle(const Control& control) const;
  std::string RowPreview(const std::string& name) const;
  // The row's preview, shown under a row control the keyboard focused.
  void ShowFocusTip(HWND control);
  void HideFocusTip();
  static LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR window);
  // Row bookkeeping: which controls form each row of a list, and where.
  struct ListRow {
    int top = 0, bottom = 0;  // in the list's content, at the window's DPI
    std::vector<std::string> controls;
  };
  void SetEnabledLook(const Control& control, bool enabled);  // drawn at a pace
  void NoteRowMember(int list, const std::string& name, ControlKind kind, int top, int height);

  const CatalogueWorkers& workers_;
  FactsSource facts_;
  HWND rowTips_ = nullptr;
  std::wstring rowTipText_;  // the text the tip window shows, alive while it does
  std::set<HWND> tippedRows_;  // row controls the mouse has been over: they have a tip
  std::function<void()> shellNotifier_;
  std::function<void(const std::string&)> linkOpener_;
  std::map<HWND, PacedControl> paced_;  // status lines and progress bars
  bool paceTimerSet_ = false;
  bool rowTimerSet_ = false;
  JournalStore journal_ = JournalStore::OnThisMachine();
  std::shared_ptr<RestorePointSystem> restorePoints_;
  bool commandRunning_ = false;
  DWORD commandStarted_ = 0;  // GetTickCount() when the running command began
  // Requested when the user closes the window: the running command's waits
  // end, and it ends without further words.
  Cancellation closing_;
  HINSTANCE instance_ = nullptr;
  HWND window_ = nullptr;
  HWND pageControl_ = nullptr;
  std::vector<HWND> pages_;
  std::array<HWND, 3> lists_{};
  std::function<DisplaySettings()> displaySource_ = ReadDisplaySettings;
  DisplaySettings display_;
  POINT viewOrigin_{0, 0};  // how far the client area is scrolled, when it scrolls
  HFONT font_ = nullptr;
  HFONT linkFont_ = nullptr;  // the form's font, underlined
  HIMAGELIST images_ = nullptr;  // il1
  HBRUSH listBackground_ = nullptr;
  std::map<std::string, Control> controls_;
  std::map<HWND, std::string> names_;
  std::array<std::vector<std::string>, 3> rowOrder_;
  // While the window opens: the pages not shown get their row controls when
  // first shown (creating them was most of the start-up).
  bool deferHiddenRows_ = false;
  // Per list: how many of rowOrder_'s rows are made; the rest are only noted.
  std::array<size_t, 3> madeRows_{};
  std::array<std::vector<ListRow>, 3> listRows_;
  std::array<bool, 3> rowOpen_{};  // the last row still takes controls (no separator yet)
  HWND lastFocus_ = nullptr;    // the control that last had the focus
  HWND parkedFocus_ = nullptr;  // where MoveFocusOff put it
  std::string focusResume_;     // the control it came from, back when enabled again
  bool minimised_ = false;
  bool keyboardInput_ = false;
  bool comJoined_ = false;  // this window's thread joined a COM apartment  // the last input was a key, not the mouse
  HWND focusTipFor_ = nullptr;  // the control the focus tip shows for
  int wheelRemainder_ = 0;      // wheel turns short of a notch, toward the next one
  HWND wheelList_ = nullptr;    // the list they were turned over
};
