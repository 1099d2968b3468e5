#include "journal/journal_stamp.h"

#include "sysaccess/clock.h"
#include "sysaccess/per_user_places.h"

JournalStamp StampNow(long long id, const std::string& program, const std::string& command) {
  const LocalTime now = LocalTimeNow();
  JournalStamp stamp;
  stamp.id = id;
  stamp.time = now.text;
  stamp.utcOffset = now.utcOffset;
  stamp.account = OwnAccountName();
  stamp.accountSid = OwnAccountSid();
  stamp.program = program;
  stamp.command = command;
  return stamp;
}
