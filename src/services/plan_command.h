#pragma once
// The service page's plan command ("执行(&X)"): the choice of the visible plan
// box, the Yes/No question, the writes, the rescan of the page and the closing
// message. Runs over RowHost, so tests drive it without a window.
#include <functional>
#include <string>

#include "core/edition_classify.h"
#include "core/row_host.h"
#include "services/plan_apply.h"

// What the command needs besides the host: where and what to write, and how
// the page is scanned again (the window's service scan for the edition; it
// does nothing on editions the page does not serve).
struct ServicePlanCommandParts {
  ServicePlanTarget target;
  std::function<void(RowHost& host, const SystemFacts& facts)> rescan;
};

// The selection of the plan box that is shown: the server box (ComboBox3) or
// the desktop box (ComboBox2), whose items are the plans core/service_plans.h
// offers there. Any other index does nothing. Returns the closing message
// (after the rescan), which the caller shows with what it adds; none when the
// question was answered No or nothing was chosen.
CommandMessage RunServicePlanCommand(RowHost& host, const SystemFacts& facts, bool serverPlanBox,
                           int selectedIndex, const std::string& selectedText,
                           const ServicePlanCommandParts& parts);

// The message texts, exposed for the tests.
std::string ServicePlanQuestion(const std::string& planText);
std::string ServicePlanRestoreQuestion(const std::string& editionName);
std::string ServicePlanDoneText(const std::string& planText, const ServicePlanOutcome& outcome);
std::string ServicePlanRestoredText(const ServicePlanOutcome& outcome);
