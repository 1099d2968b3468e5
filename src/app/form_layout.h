#pragma once
// The fixed controls of the main window: one line per control, in the order
// they are created, with position and size relative to their page.
#include <string>
#include <vector>

enum class FixedKind { Label, Link, Button, ProgressBar, ScrollList, ComboBox, GroupBox };

constexpr int kOnMainWindow = -1;  // page index for controls outside the page control

// What a fixed button does when pressed (commands.h carries it out).
enum class FixedCommand {
  None,
  ScanRegistry, RestoreRegistryDefaults, TickAllRegistry, InvertRegistryTicks,
  OptimiseTickedRegistry,
  ScanServices, RestoreServiceDefaults, ApplyServicePlan, TickAllServices, InvertServiceTicks,
  OptimiseTickedServices,
  ScanStartup,
};

struct FixedControl {
  const char* name;
  int page;  // 0..3 for TabSheet1..TabSheet4, kOnMainWindow otherwise
  FixedKind kind;
  int left, top, width, height;
  const char* caption;
  bool visible;
  FixedCommand command = FixedCommand::None;  // buttons only
};

// The fixed control of this name; nullptr for other names.
const FixedControl* FindFixedControl(const std::string& name);
// The name of the button that runs command; "" for a command no button runs.
const char* ButtonOf(FixedCommand command);

struct PageSpec {
  const char* name;
  const char* caption;
};

std::string WindowCaption();  // names the program and its web address
extern const char* const kHomePageAddress;
constexpr int kClientWidth = 746;
constexpr int kClientHeight = 513;
constexpr int kPageControlLeft = 8, kPageControlTop = 8;
constexpr int kPageControlWidth = 729, kPageControlHeight = 497;
constexpr int kTabWidth = 100, kTabHeight = 26;
constexpr int kFontHeight = 12;
extern const wchar_t* const kFontFace;

const std::vector<PageSpec>& Pages();
const std::vector<FixedControl>& FixedControls();

// Items of the plan boxes (the labels of the plans core/service_plans.h
// offers there) and the one selected at start.
const std::vector<const char*>& DesktopPlanItems();  // ComboBox2
const std::vector<const char*>& ServerPlanItems();   // ComboBox3
constexpr int kDesktopPlanInitial = 1;
constexpr int kServerPlanInitial = 0;
