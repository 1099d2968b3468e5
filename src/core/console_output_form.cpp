#include "core/console_output_form.h"

#include "core/json_text.h"

OutputEncoding EncodingFor(OutputPlace place, OutputKind kind, bool utf8Asked) {
  OutputEncoding encoding;
  switch (place) {
    case OutputPlace::Console:
      encoding.wide = true;
      break;
    case OutputPlace::File:
      encoding.crlf = kind == OutputKind::Text;
      break;
    case OutputPlace::Redirected:
      encoding.codePage = encoding.crlf = kind == OutputKind::Text && !utf8Asked;
      break;
  }
  return encoding;
}

ConsoleError ProblemAsError(const std::string& code, const std::string& problem) {
  ConsoleError error{code, problem, 0, ""};
  // "line N: field: what is wrong"
  const std::string prefix = "line ";
  if (problem.compare(0, prefix.size(), prefix) != 0) return error;
  const std::size_t digitsEnd = problem.find_first_not_of("0123456789", prefix.size());
  if (digitsEnd == prefix.size() || digitsEnd == std::string::npos || digitsEnd - prefix.size() > 9 ||
      problem.compare(digitsEnd, 2, ": ") != 0)
    return error;
  const std::size_t fieldEnd = problem.find(": ", digitsEnd + 2);
  if (fieldEnd == std::string::npos) return error;
  error.line = std::stoi(problem.substr(prefix.size(), digitsEnd - prefix.size()));
  error.field = problem.substr(digitsEnd + 2, fieldEnd - digitsEnd - 2);
  if (error.field == "(document)") error.field.clear();  // the whole text, no field of it
  return error;
}

std::string ErrorDocument(const ConsoleError& error, const std::string& toolJson) {
  return "{\"schema\":1,\"tool\":" + toolJson + ",\"error\":{\"code\":" + JsonQuoted(error.code) +
         ",\"message\":" + JsonQuoted(error.message) +
         ",\"line\":" + (error.line > 0 ? std::to_string(error.line) : "null") +
         ",\"field\":" + (error.field.empty() ? "null" : JsonQuoted(error.field)) + "}}\n";
}
