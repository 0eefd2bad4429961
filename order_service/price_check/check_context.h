// What every check family shares during one price check: the connection, the
// customer table's name, the tables read so far and the report being filled.
#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "order_service/db/connection.h"
#include "order_service/price_check/price_report.h"
#include "order_service/price_check/table_snapshot.h"

namespace order_service::price_check {

class CheckContext {
 public:
  CheckContext(db::Connection& cn, Text customers, PriceReport& report)
      : cn_(cn), customers_(std::move(customers)), report_(report) {}

  db::Connection& Connection() { return cn_; }
  const Text& Customers() const { return customers_; }  // ListUser
  PriceReport& report() { return report_; }

  // The table customers + suffix, read once; the first read of a price table
  // opens its summary line with role, and a table that cannot be read is
  // reported as missing with what fails without it.
  const TableSnapshot& Table(std::u16string_view suffix, std::string_view role, const Text& without_it);
  // The customer table itself (suffix "").
  const TableSnapshot& CustomerTable();

  // Adds a finding and counts it in its table's summary.
  void Add(Finding f);
  // Counts cells read as prices or lists in a table's summary.
  void CountCells(const Text& table, size_t cells);

  // Asks the database whether statement returns a row. The checks decide
  // in memory first and ask only about keys not found there, which the
  // server's comparison (case, trailing spaces) may still match; beyond a
  // bound the in-memory answer stands, so a sheet missing thousands of rows
  // does not cost thousands of scans.
  bool ConfirmRowExists(const Text& statement);
  // Takes one question from that bound; false when none is left.
  bool TakeQuestion();

 private:
  SheetSummary* Summary(const Text& table);

  db::Connection& cn_;
  Text customers_;
  PriceReport& report_;
  std::map<Text, std::unique_ptr<TableSnapshot>> tables_;
  size_t confirmations_left_ = 200;
};

}  // namespace order_service::price_check
