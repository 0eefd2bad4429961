// The order database of the front-desk tests: customers and orders put in
// row by row (any field may be NULL), and the message boxes a call showed.
#pragma once

#include <optional>

#include "tests/order_service/service_db.h"

namespace order_service {

using Field = std::optional<Text>;  // nullopt: NULL

class FrontDeskDb : public ServiceDb {
 protected:
  // An order row; the database numbers its ID in the order rows are added.
  void AddOrder(const Text& time, const Field& code, const Field& number, const Field& job = u"名片");
  void AddCustomer(const Field& name, const Field& code, const Field& address = u"地址");
  // Values of one column of a query, in row order ("NULL" for NULL).
  std::vector<Text> Column(const Text& sql, const Text& column);
  // The boxes shown since the last call, as "flags|caption|text".
  std::vector<Text> TakeBoxes();
};

}  // namespace order_service
