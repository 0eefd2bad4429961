/* The T-SQL extension loaded and unloaded as the SQLite ODBC driver does it:
 * each round opens an in-memory connection, loads the extension into it, runs
 * a statement that uses what the extension registers and closes the
 * connection (which unloads the extension). After a warm-up it reports
 * resident memory, heap in use, open descriptors and mappings, and again after
 * the rounds; it fails when memory grew by more than the bound per 1,000
 * rounds, when descriptors or mappings grew, or when a round's statement gave
 * a wrong answer.
 * Usage: extension_load_loop EXTENSION.so ROUNDS MAX_KB_PER_1000
 * Plain C, reaching SQLite through dlopen, so the same source builds for i386
 * with Debian's cross compiler and needs only the i386 SQLite library at run
 * time; and the process carries no C++ runtime of its own that could hide
 * what the extension's runtime does (the SQLite ODBC driver is C too). */
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "process_usage.h"

typedef struct sqlite3 sqlite3;
typedef int (*RowCallback)(void*, int, char**, char**);

static struct {
  int (*open)(const char*, sqlite3**);
  int (*enable_load_extension)(sqlite3*, int);
  int (*load_extension)(sqlite3*, const char*, const char*, char**);
  int (*exec)(sqlite3*, const char*, RowCallback, void*, char**);
  int (*close)(sqlite3*);
  void (*free)(void*);
} sqlite;

static int FirstColumn(void* out, int columns, char** values, char** names) {
  (void)names;
  if (columns > 0 && values[0]) snprintf((char*)out, 64, "%s", values[0]);
  return 0;
}

/* What the extension registers, used once each: the text collation, LIKE,
 * isnull (quoted, as the service's statements reach SQLite, where isnull is
 * a keyword), Object_Id and the SysColumns catalogue. Expected: "1|2". */
static const char kStatement[] =
    "CREATE TABLE t(a TEXT COLLATE TSQL_CI, b TEXT);"
    "INSERT INTO t VALUES('Abc ', NULL);"
    "SELECT (SELECT count(*) FROM t WHERE a = 'abc' AND a LIKE 'A%' AND \"isnull\"(b, 'x') = 'x')"
    " || '|' || (SELECT count(*) FROM SysColumns WHERE id = Object_Id('t'));";

static int Round(const char* extension) {
  sqlite3* db = NULL;
  char* error = NULL;
  char answer[64] = "";
  int ok = sqlite.open(":memory:", &db) == 0 && sqlite.enable_load_extension(db, 1) == 0;
  if (ok && sqlite.load_extension(db, extension, NULL, &error) != 0) ok = 0;
  if (ok && sqlite.exec(db, kStatement, FirstColumn, answer, &error) != 0) ok = 0;
  if (ok && strcmp(answer, "1|2") != 0) {
    fprintf(stderr, "the statement answered \"%s\" instead of \"1|2\"\n", answer);
    ok = 0;
  }
  if (error) {
    fprintf(stderr, "%s\n", error);
    sqlite.free(error);
  }
  sqlite.close(db);
  return ok;
}

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: extension_load_loop EXTENSION.so ROUNDS MAX_KB_PER_1000\n");
    return 2;
  }
  const char* extension = argv[1];
  const long rounds = atol(argv[2]);
  const double bound_kb = atof(argv[3]);
  /* The first loads map the extension and fill SQLite's and the allocator's
   * caches: growth is measured after them. */
  const long warm_up = 200;
  void* library = dlopen("libsqlite3.so.0", RTLD_NOW);
  if (!library) {
    fprintf(stderr, "%s\n", dlerror());
    return 1;
  }
  *(void**)&sqlite.open = dlsym(library, "sqlite3_open");
  *(void**)&sqlite.enable_load_extension = dlsym(library, "sqlite3_enable_load_extension");
  *(void**)&sqlite.load_extension = dlsym(library, "sqlite3_load_extension");
  *(void**)&sqlite.exec = dlsym(library, "sqlite3_exec");
  *(void**)&sqlite.close = dlsym(library, "sqlite3_close");
  *(void**)&sqlite.free = dlsym(library, "sqlite3_free");
  if (!sqlite.open || !sqlite.enable_load_extension || !sqlite.load_extension || !sqlite.exec || !sqlite.close ||
      !sqlite.free || rounds < 1) {
    fprintf(stderr, "SQLite lacks the calls this needs, or ROUNDS is not a count\n");
    return 1;
  }

  for (long i = 0; i < warm_up; ++i)
    if (!Round(extension)) return 1;
  const struct ProcessUsage start = MeasureProcessUsage();
  for (long i = 0; i < rounds; ++i)
    if (!Round(extension)) {
      fprintf(stderr, "round %ld failed\n", i + 1);
      return 1;
    }
  const struct ProcessUsage end = MeasureProcessUsage();

  const double rss_per_1000 = (double)(end.rss_kb - start.rss_kb) * 1000.0 / (double)rounds;
  const double heap_per_1000 = (double)(end.heap_bytes - start.heap_bytes) / 1024.0 * 1000.0 / (double)rounds;
  printf("%s: %ld loads and unloads after %ld to warm up\n", extension, rounds, warm_up);
  PrintProcessUsage("start", start);
  PrintProcessUsage("end", end);
  printf("growth per 1,000 loads: resident %.1f kB, heap %.1f kB (bound %.1f kB)\n", rss_per_1000, heap_per_1000,
         bound_kb);
  int failed = 0;
  if (rss_per_1000 > bound_kb || heap_per_1000 > bound_kb) {
    printf("not ok: memory grows with each load of the extension\n");
    failed = 1;
  }
  if (end.descriptors > start.descriptors || end.mappings > start.mappings) {
    printf("not ok: descriptors or mappings grow with each load of the extension\n");
    failed = 1;
  }
  if (!failed) printf("ok: flat\n");
  return failed;
}
