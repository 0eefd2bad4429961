// A fresh SQLite order database built from the project's schema, with a
// configuration pointing at it and a service object that has loaded it:
// the base of every test that runs a method's real statements.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "order_service/db/connection.h"
#include "order_service/service/wstd.h"
#include "tests/order_service/fake_host.h"

namespace order_service {

inline constexpr char16_t kCustomers[] = u"客户表";
inline constexpr char16_t kOrders[] = u"订单表";

class ServiceDb : public ::testing::Test {
 protected:
  // Creates the service tables (customer table kCustomers, order table
  // kOrders, and the tables of every suffix the schema knows).
  void SetUp() override;

  // Runs a statement on a connection of the test's own.
  void Exec(const Text& sql);
  // The rows of a query as column name -> value text ("NULL" for NULL).
  std::vector<std::map<Text, Text>> Rows(const Text& sql);

  FakeHost host;
  Text db_path;
  Text conn_str;
  std::unique_ptr<Wstd> w;
};

}  // namespace order_service
