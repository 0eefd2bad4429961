// The SQLite order database shared by the method tests.
#include "tests/order_service/service_db.h"

#include "order_service/config/config_file.h"
#include "order_service/db/recordset.h"
#include "order_service/schema/schema_setup.h"

namespace order_service {

void ServiceDb::SetUp() {
  db_path = host.windows_directory + u"/orders.db";
  host.WriteConfigBytes(BuildConfigFile({u"sqlite:" + db_path, u"sa", u"pw", u"works", kOrders, kCustomers}));
  w = std::make_unique<Wstd>(host);
  ASSERT_TRUE(w->LoadCfgINI());
  conn_str = w->ConnStr();

  schema::InitServiceDatabase(conn_str, schema::Dialect::kSqlite, {kCustomers, kOrders}, {});
}

void ServiceDb::Exec(const Text& sql) {
  db::Connection cn;
  cn.Open(conn_str);
  cn.Execute(sql);
  cn.Close();
}

std::vector<std::map<Text, Text>> ServiceDb::Rows(const Text& sql) {
  db::Connection cn;
  cn.Open(conn_str);
  const db::ResultRows result = cn.Query(sql);
  std::vector<std::map<Text, Text>> out;
  for (const auto& row : result.rows) {
    std::map<Text, Text> m;
    for (size_t i = 0; i < result.columns.size(); ++i)
      m[result.columns[i]] = row[i].IsNull() ? Text(u"NULL") : row[i].AsText(result.columns[i]);
    out.push_back(std::move(m));
  }
  cn.Close();
  return out;
}

}  // namespace order_service
