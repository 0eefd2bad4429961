// The changes the service's T-SQL text needs before SQLite takes it: N'...'
// literals lose their N; a bracketed name holding "]]" is written as SQLite
// can read it; table hints (WITH (UPDLOCK, HOLDLOCK)) are dropped, as an
// SQLite write transaction locks the database from its start; SET
// LOCK_TIMEOUT n becomes PRAGMA busy_timeout = n; "isnull" is an operator
// keyword there, so a call isnull(a, b) is a syntax error until its name is
// quoted ("isnull"(a, b) calls the function that tsql_compat registers); and a
// LIKE without wildcards is repeated as "=" so that the column's index serves
// it.
#pragma once

#include "common/text.h"

namespace order_service::db {

// Makes the spelling changes above, quotes every isnull that is called
// (followed by "(") and turns every
// condition "column like 'text'" (or "... escape 'c'") whose text has no
// wildcard into "(column like 'text' and column = 'text' COLLATE TSQL_CI)",
// outside string literals, quoted names and comments, where no operator
// around it could bind to its parts; everything else unchanged. A text with a
// quoted name, literal or block comment that never ends is returned as it is.
common::Text AdaptForSqlite(const common::Text& sql);

}  // namespace order_service::db
