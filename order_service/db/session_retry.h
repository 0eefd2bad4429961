// When a statement that lost its link to the server may run once more on a
// new connection: only when nothing it or the call did before can have
// written anything, so a retry never writes twice.
#pragma once

#include <string_view>

namespace order_service::db {

// SQLSTATEs of a lost link: 08S01 (communication link failure) and 08001
// (client unable to establish connection).
bool IsLinkFailureState(std::u16string_view sqlstate);

// A statement that only reads: one SELECT without INTO and without a ";"
// that could start another. Anything else, or a text this cannot tell, may
// write.
bool IsReadOnlyStatement(std::u16string_view sql);

// What a connection has done since it was opened.
struct SessionHistory {
  bool write_sent = false;           // a statement that may write was sent
  bool in_transaction = false;       // a write transaction is open
  int statements_in_transaction = 0; // statements run inside it (their locks die with the link)
};

// True when the failed statement lost the link and may run again on a new
// connection: it only reads, nothing was sent that may have written, and no
// read of an open transaction would lose the locks it took.
bool MayRunAgainOnNewSession(const SessionHistory& history, std::u16string_view failed_sql, bool link_failure);

}  // namespace order_service::db
