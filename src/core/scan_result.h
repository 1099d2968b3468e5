#pragma once
// What a page's scan found, as data: one row per listed item or information
// line, in the order the page lists them. The window turns a page's rows into
// its controls (app/page_view), the console into text or JSON; nothing here
// knows where a row is drawn.
#include <cstdint>
#include <string>
#include <vector>

enum class ScanPage { Registry, Services, Startup };

enum class ItemState {
  NeedsOptimising,     // listed to be optimised (ticked unless left to the user)
  Optimised,           // already optimised; its button restores the default
  OtherMakersService,  // an automatically started service of another maker
  StartupEntry,        // a start-up entry, scheduled task or context-menu module
  Information,         // a heading or "nothing found" line
};

// The picture in front of a row: the red mark or the green tick (il1 entries 0 and 1).
enum class IconKind { Attention = 0, Done = 1 };

// The names the window gives a row's controls. They are declared with each
// item (its icon, tick box or name field, advice or path field, button); an
// information line has only the caption.
struct RowControlNames {
  std::string icon, caption, detail, button;
};

// Whose setting an item is: the machine's, or the account's own
// (HKEY_CURRENT_USER, its Run key or Startup folder), which reaches the
// account tavikc runs as.
enum class ItemScope { Machine, User };

struct ResultRow {
  std::string id;  // "c13", a service key, a start-up entry's name; an information line's name
  ScanPage page = ScanPage::Registry;
  std::string section;  // one of the section words below
  ItemState state = ItemState::Information;
  std::string title;   // the state text, the service's or entry's name, the line's text
  std::string advice;  // the grey advice of a catalogue item
  bool ticked = false, enabled = true;
  IconKind icon = IconKind::Attention;
  std::string command;  // entries: the command line, task file or module path
  std::string source;   // entries: the Run key, Startup folder, Tasks folder or handler key
  ItemScope scope = ItemScope::Machine;
  RowControlNames controls;
};

struct PageScan {
  ScanPage page = ScanPage::Registry;
  std::vector<ResultRow> rows;
  std::string closingStatus;  // the status line once the scan has ended
};

// What a scan shows while it runs: its page's status line and progress bar.
class ScanProgress {
 public:
  virtual ~ScanProgress() = default;
  virtual void Status(const std::string& text) = 0;
  virtual void Progress(int position) = 0;  // 0 to 100
};

// For scans nobody watches (the console).
class NoScanProgress : public ScanProgress {
 public:
  void Status(const std::string&) override {}
  void Progress(int) override {}
};

// Section words: the catalogue items still to optimise and those already
// optimised (registry and services), the other makers' services, and the
// three start-up sources.
constexpr char kSectionToOptimise[] = "to-optimise";
constexpr char kSectionOptimised[] = "optimised";
constexpr char kSectionOtherMakers[] = "other-makers-services";
constexpr char kSectionStartupEntries[] = "startup-entries";
constexpr char kSectionScheduledTasks[] = "scheduled-tasks";
constexpr char kSectionShellExtensions[] = "shell-extensions";

// Stable words for scripts ("registry", "needs-optimising", "attention") and
// the names people read ("注册表 / registry").
const char* PageWord(ScanPage page);
const char* PageHeading(ScanPage page);
const char* StateWord(ItemState state);
const char* StateChinese(ItemState state);
const char* StateEnglish(ItemState state);
const char* IconWord(IconKind icon);
// "machine" or "user".
const char* ScopeWord(ItemScope scope);
// A service's Start value as the console and profiles name it: "automatic"
// (2), "manual" (3), "disabled" (4), else "start-N".
std::string ServiceStartWord(std::uint32_t start);
// "待优化 / to optimise"; the section word itself when it is not one of the above.
std::string SectionHeading(const std::string& section);

// A heading or "nothing found" line of a section; name is its fixed name,
// which is both its id and the name of its control.
ResultRow InformationRow(ScanPage page, const std::string& section, const std::string& name,
                         const std::string& text);

// The rows of a page that are items (information lines left out).
std::vector<const ResultRow*> ItemRows(const PageScan& scan);
