#pragma once
// The narrow interface through which scans and row handlers reach the window.
// The real window (app/) implements it with Win32 controls; tests use a
// recording implementation. Controls are found by name only.
#include <cstdint>
#include <string>
#include <vector>

#include "core/cancellation.h"

enum class ResultList { Registry, Services, Startup };  // scrlbx1, ScrollBox1, ScrollBox2

// Message box styles and answers (the Win32 values).
constexpr unsigned kMbOk = 0x0;
constexpr unsigned kMbYesNo = 0x4;
constexpr unsigned kMbIconQuestion = 0x20;
constexpr unsigned kMbIconExclamation = 0x30;
constexpr unsigned kMbIconInformation = 0x40;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

// Message box captions: refusals and questions, and completions.
constexpr char kProgramCaption[] = "Sctavik";
constexpr char kInformationCaption[] = "信息";

// Colours in Windows blue-green-red order.
constexpr std::uint32_t kColourLightGrey = 0xC0C0C0;
constexpr std::uint32_t kColourBlue = 0xFF0000;
constexpr std::uint32_t kColourRed = 0x0000FF;
constexpr std::uint32_t kColourBlack = 0x000000;

// Alignment codes of AddRowLabel: 0 right, 3 centred, anything else left.
constexpr int kAlignRight = 0;
constexpr int kAlignCentre = 3;

// A message a command ends with, shown by the command's frame together with
// what the frame has to add; an empty text: none.
struct CommandMessage {
  std::string text;
  unsigned style = kMbOk | kMbIconInformation;
};

class RowHost {
 public:
  virtual ~RowHost() = default;

  // Row factories. Each returns false when the name is already used by a
  // control of the window; the host has then shown an error message and the
  // caller must end its scan.
  virtual bool AddRowButton(ResultList list, const std::string& name, int top,
                            const std::string& caption, int left, int width, int height) = 0;
  virtual bool AddRowCheckBox(ResultList list, const std::string& name, int top,
                              const std::string& caption, int left, int width, int height,
                              bool ticked, bool enabled) = 0;
  virtual bool AddRowLabel(ResultList list, const std::string& name, int top,
                           const std::string& caption, int left, int width, int height,
                           std::uint32_t colour, int alignment) = 0;
  virtual bool AddRowEdit(ResultList list, const std::string& name, int top,
                          const std::string& text, int left, int width, int height,
                          std::uint32_t colour) = 0;
  virtual bool AddRowImage(ResultList list, const std::string& name, int top, int left,
                           int width, int height, int iconIndex) = 0;
  virtual bool AddRowSeparator(ResultList list, const std::string& name, int top, int width,
                               int height) = 0;

  // Destroys every control of the list, last child first.
  virtual void ClearList(ResultList list) = 0;
  // A rebuild of the list: between the two the list neither redraws nor
  // resizes its scroll range; the end sizes the range once and repaints the
  // list once. Every Begin is followed by one End.
  virtual void BeginListUpdate(ResultList list) = 0;
  virtual void EndListUpdate(ResultList list) = 0;
  // Names of the list's controls in creation order.
  virtual std::vector<std::string> ListControlNames(ResultList list) const = 0;

  // Any control of the window by name (row controls and the fixed ones such as
  // "Label1", "Button1", "ProgressBar1"). Unknown names: reads give empty/false.
  virtual bool HasControl(const std::string& name) const = 0;
  virtual std::string GetCaption(const std::string& name) const = 0;
  virtual void SetCaption(const std::string& name, const std::string& caption) = 0;
  virtual bool IsEnabled(const std::string& name) const = 0;
  virtual void SetEnabled(const std::string& name, bool enabled) = 0;
  virtual bool IsCheckBox(const std::string& name) const = 0;
  virtual bool IsTicked(const std::string& name) const = 0;
  virtual void SetTicked(const std::string& name, bool ticked) = 0;
  virtual void SetProgress(const std::string& progressBarName, int minimum, int maximum,
                           int position) = 0;

  // Modal message box; returns kIdYes / kIdNo for Yes/No boxes, 1 (IDOK) otherwise.
  virtual int ShowMessage(const std::string& text, const std::string& caption,
                          unsigned style) = 0;
  // Lets the window repaint during long work.
  virtual void ProcessPendingMessages() = 0;
  // Requested once the user has closed the window: the work it runs stops
  // waiting for the tools it started. A host nobody closes keeps this one.
  virtual const Cancellation& Closing() const { return NeverCancelled(); }
};
