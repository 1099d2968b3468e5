#include "app/message_box.h"

#include <utility>

#include "app/ui_text.h"

namespace {

MessageBoxHook& Hook() {
  static MessageBoxHook hook;
  return hook;
}

}  // namespace

void SetMessageBoxHook(MessageBoxHook hook) { Hook() = std::move(hook); }

int ShowAppMessage(HWND owner, const std::string& text, const std::string& caption,
                   unsigned style) {
  if (Hook()) return Hook()(text, caption, style);
  return MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(),
                     style);
}
