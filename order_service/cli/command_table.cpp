// Every kvx command with its options. An option is one row of its command's
// table (the global ones in GlobalOptions()); the command reads it from the
// ParsedOptions it is given, by name.
#include "order_service/cli/command_table.h"

#include "order_service/cli/call_commands.h"
#include "order_service/cli/config_commands.h"
#include "order_service/cli/db_commands.h"
#include "order_service/cli/kvx_usage.h"

namespace kvx {

const std::vector<CommandSpec>& Commands() {
  static const std::vector<CommandSpec> commands = {
      {"config write", "", 0, 0, "write the scrambled Qconfig.ini into the Windows directory",
       {{"--server", "S", "the SQL Server (HOST, HOST\\INSTANCE or HOST,PORT), sqlite:PATH or odbc:CONNECTION", true},
        {"--user", "U", "the SQL Server login", true},
        {"--password", "P", "its password", true},
        {"--database", "D", "the database", true},
        {"--orders", "T", "the order table", true},
        {"--customers", "T", "the customer table", true}},
       ConfigWrite,
       "The server, the database and the table names must not be empty. A relative sqlite: path is\n"
       "made absolute (kvx says so), since later commands may run in another folder; kvx.exe, the\n"
       "Windows build, has no embedded SQLite engine and refuses sqlite:. An existing file is replaced\n"
       "and kvx names the server and database it held.\n"},
      {"config read", "", 0, 0, "show its fields (password masked), the ODBC connection and the file",
       {{"--show-password", nullptr, "show the password instead of ********"}},
       ConfigRead},
      {"call", "MEMBER [ARG...]", 1, kAnyNumber, "one call on the service object (kvx help call lists the members)", {},
       CallCommand, kCallDetails},
      {"run", "[FILE]", 0, 1, "one call per line: MEMBER ARG..., PROPERTY = VALUE, PROPERTY; # comments", {},
       RunCommand, "Without FILE the calls come from standard input.\n"},
      {"db init", "", 0, 0, "create the service's tables in the configured database",
       {{"--demo", nullptr, "with the demo print works' rows"},
        {"--force", nullptr, "replace the service's tables that exist (rows are counted first)"},
        {"--delete-rows", "N", "with --force: confirms that the tables hold N rows, all to be deleted"}},
       DbInit,
       "Tables that exist are never replaced silently. Without --force db init refuses and changes\n"
       "nothing. With --force it counts the rows they hold; when there are any it replaces them only\n"
       "when --delete-rows gives that exact number, or on a terminal when the database's name is typed\n"
       "at its question. The rows are counted again where they are dropped, so rows added meanwhile\n"
       "refuse the replacement. It says which tables it replaced and how many rows they held.\n"},
      {"db check", "", 0, 0, "list the tables and columns the service uses that the database lacks",
       {{"--prices", nullptr, "every price cell, level, ladder and list that would fail or misprice"},
        {"--html", "FILE", "with the price check: one page with every price ladder as a chart"}},
       DbCheck,
       "Also lists columns whose types change what the service stores or reads and, on SQL Server,\n"
       "a collation whose code page is not 936 or that is case-sensitive, each with what to change.\n"
       "Exit status 1 when any of these is found or the database cannot be reached. With every table\n"
       "there, one line per kind of price-table problem follows. --prices lists each problem (table,\n"
       "row, column and what the service would do) and a summary per sheet, exit status 1 when\n"
       "anything would make a call fail (warnings alone do not); --html FILE implies --prices.\n"},
      {"db schema", "", 0, 0, "print the tables' DDL (SQL Server: with CREATE DATABASE and its collation)",
       {{"--dialect", "sqlserver|sqlite", "the dialect of the script", true},
        {"--customers", "T", "the customer table (with --orders; default: the configuration's)"},
        {"--orders", "T", "the order table (with --customers)"},
        {"--database", "D", "the database CREATE DATABASE makes (default: the configuration's)"}},
       DbSchema},
      {"sql", "STATEMENT", 1, 1, "run one statement on the configured database (quote it)", {}, SqlCommand},
      {"help", "[COMMAND | call]", 0, 2, "this text, a command's usage, or every member with its parameters", {},
       HelpCommand},
      {"version", "", 0, 0, "kvx's version (also --version)", {}, VersionCommand},
  };
  return commands;
}

const CommandSpec* FindCommand(const std::string& name) {
  for (const CommandSpec& c : Commands())
    if (name == c.name) return &c;
  return nullptr;
}

bool InGroup(const CommandSpec& command, const std::string& group) {
  return std::string(command.name).compare(0, group.size() + 1, group + " ") == 0;
}

bool IsCommandGroup(const std::string& group) {
  for (const CommandSpec& c : Commands())
    if (InGroup(c, group)) return true;
  return false;
}

}  // namespace kvx
