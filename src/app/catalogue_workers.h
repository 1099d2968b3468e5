#pragma once
// The entry points through which the window reaches the catalogue variants.
// Every slot starts empty (the command then does nothing); wiring.cpp fills
// them with the catalogue functions, and tests fill them with their own.
#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/edition_classify.h"
#include "core/row_host.h"

// A whole-list command: a scan, a restore of defaults or a one-click optimise.
// It is given the edition's family, which the command's frame reads once from
// the edition; a worker that serves both families alike may take only the
// host and the facts. A worker may return a text that replaces the command's
// completion message, saying what it could not do; one that returns nothing
// (or "") did it all.
class ListWorker {
 public:
  using Function =
      std::function<std::string(RowHost& host, const SystemFacts& facts, EditionFamily family)>;
  ListWorker() = default;
  ListWorker(std::nullptr_t) {}
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, ListWorker>>>
  ListWorker(F f) {
    if constexpr (std::is_invocable_v<F&, RowHost&, const SystemFacts&, EditionFamily>) {
      function_ = [f](RowHost& host, const SystemFacts& facts, EditionFamily family) mutable {
        return Finished(f, host, facts, family);
      };
    } else {
      static_assert(std::is_invocable_v<F&, RowHost&, const SystemFacts&>,
                    "a list worker takes (RowHost&, const SystemFacts&[, EditionFamily])");
      function_ = [f](RowHost& host, const SystemFacts& facts, EditionFamily) mutable {
        return Finished(f, host, facts);
      };
    }
  }
  explicit operator bool() const { return static_cast<bool>(function_); }
  // The failure text, "" when the work was done (or there is no worker).
  std::string operator()(RowHost& host, const SystemFacts& facts, EditionFamily family) const {
    return function_ ? function_(host, facts, family) : std::string();
  }

 private:
  // Calls f; a worker that returns nothing did it all.
  template <class F, class... Args>
  static std::string Finished(F& f, Args&&... args) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&, Args...>>) {
      f(std::forward<Args>(args)...);
      return std::string();
    } else {
      return f(std::forward<Args>(args)...);
    }
  }

  Function function_;
};
// A row button's click; buttonName identifies the row's item.
using RowClickWorker =
    std::function<void(RowHost& host, const SystemFacts& facts, const std::string& buttonName)>;

// The plan chosen on the service page when "执行(&X)" is pressed.
struct PlanChoice {
  bool serverPlanBox = false;  // ComboBox3 is shown (server editions), else ComboBox2
  int selectedIndex = -1;      // -1 when nothing is selected
  std::string selectedText;
};
// Returns the plan's closing message, shown by the command with its restore
// point's note as one message.
using PlanWorker = std::function<CommandMessage(RowHost& host, const SystemFacts& facts,
                                                const PlanChoice& choice)>;

// Reads a page's scan without showing it, and returns what then shows it as
// the page's scan would have: the window's start reads the pages it does not
// show at first on another thread while it builds the first one. The reads
// touch no window and nothing the window's thread uses meanwhile.
using PageReader = std::function<std::function<void(RowHost& host)>(const SystemFacts& facts,
                                                                     EditionFamily family)>;

struct CatalogueWorkers {
  // The commands that read the catalogue of the edition's family. The frame
  // refuses an edition outside both families before any of them runs.
  ListWorker registryScan;
  ListWorker registryRestore;
  ListWorker serviceScan;
  ListWorker serviceRestore;
  ListWorker startupScan;
  // The start's reads of the services and start-up pages, ahead of showing
  // them. Empty (either one): the start runs serviceScan and startupScan.
  PageReader serviceRead;
  PageReader startupRead;
  // One-click optimise of the ticked rows is the same command on every
  // edition: the rows' names already say what to do.
  ListWorker registryOneClick;
  ListWorker serviceOneClick;
  // The plan command routes by edition on its own.
  PlanWorker applyPlan;
  // Row buttons, per list and start-up section.
  RowClickWorker registryRowClick;
  RowClickWorker serviceRowClick;
  RowClickWorker startupEntryClick;
  RowClickWorker scheduledTaskClick;
  RowClickWorker shellExtensionClick;
  // What a row's caption or button would change, in Chinese, for its
  // tooltip; "" shows none. Empty slot: no tooltips.
  std::function<std::string(const SystemFacts& facts, const std::string& controlName)> rowPreview;
  // The ids of the ticked registry rows and the keys of the ticked service
  // rows, for a profile saved from the window. Empty slot: none ticked.
  std::function<void(RowHost& host, std::vector<std::string>& registryIds,
                     std::vector<std::string>& serviceKeys)>
      tickedRows;
};

// Fills the slots with the catalogue functions that exist (wiring.cpp).
void WireCatalogueWorkers(CatalogueWorkers& workers);
