// The vexar-sql command, end to end: the built program run with arguments,
// standard input and files, checked on its standard output, standard error
// and exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/modeljson.h"

namespace {

struct Result {
  int Status = -1;
  std::string Out, Err;
};

// Each test gets a fresh folder, made in SetUp and removed in TearDown, and Write, Read and Run
// all work inside it. Because of this, every Run call overwrites the files named stdin, stdout and
// stderr from the previous call.
class VexarSqlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable array.
    // The ASSERT stops the test before any Run could use an empty Dir.
    char Pattern[] = "/tmp/vexar-sql-test-XXXXXX";
    ASSERT_NE(mkdtemp(Pattern), nullptr);
    Dir = Pattern;
  }
  // The folder is quoted for the shell; removing it also removes every file the test wrote.
  void TearDown() override { std::system(("rm -rf '" + Dir + "'").c_str()); }

  // Writes in binary mode so CR, NUL and bytes that are not UTF-8 reach the file unchanged.
  // Returns the full path so callers can pass it straight into Args.
  std::string Write(const std::string& Name, const std::string& Text) {
    std::string Path = Dir + "/" + Name;
    std::ofstream(Path, std::ios::binary) << Text;
    return Path;
  }
  static std::string Read(const std::string& Path) {
    std::ifstream F(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(F), std::istreambuf_iterator<char>());
  }
  // Runs the command with Args and Input on standard input.
  Result Run(const std::string& Args, const std::string& Input = "") {
    // Input always goes through a file, even when it is empty, so the command never reads the test
    // runner's own standard input.
    std::string In = Write("stdin", Input);
    // Args goes into the shell line as it stands, unquoted. Callers therefore quote paths
    // themselves, and one string may carry several options.
    std::string Cmd = std::string("'") + VEXAR_SQL_PATH + "' " + Args + " < '" + In + "' > '" +
                      Dir + "/stdout' 2> '" + Dir + "/stderr'";
    int Raw = std::system(Cmd.c_str());
    Result R;
    // std::system returns a wait status. A command ended by a signal gives -1 here rather than an
    // exit code.
    R.Status = WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1;
    R.Out = Read(Dir + "/stdout");
    R.Err = Read(Dir + "/stderr");
    return R;
  }

  std::string Dir;
};

TEST_F(VexarSqlTest, WritesTheGeneratedStatementByteForByte) {
  // The line break inside the statement and the final semicolon do not show in the expected
  // output, and count(*) with no alias is written as FIELD_1.
  const std::string Sql =
      "select c.name, count(*) from customer c left join orders o on c.id = o.cust_id\n"
      "group by c.name order by c.name desc;";
  // With empty Args no file is named, so the command reads the statement from standard input.
  Result R = Run("", Sql);
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(
      R.Out,
      "SELECT \r\n  \"c\".\"name\",\r\n  count(*) AS FIELD_1\r\nFROM\r\n"
      "  \"customer\" \"c\" \r\n  LEFT OUTER JOIN \"orders\" \"o\" ON (\"c\".\"id\" = "
      "\"o\".\"cust_id\")\r\nGROUP BY\r\n  \"c\".\"name\"\r\nORDER BY\r\n  \"c\".\"name\" DESC\r\n")
      << R.Out;
  EXPECT_EQ(R.Err, "");
  // A file, and "-" for standard input, read the same.
  EXPECT_EQ(Run("'" + Write("q.sql", Sql) + "'").Out, R.Out);
  EXPECT_EQ(Run("-", Sql).Out, R.Out);
}

TEST_F(VexarSqlTest, OptionsChangeQuotingCasingAndDialect) {
  // The mixed-case Upper shows how each --functions setting rewrites function names; under the
  // mysql dialect with no casing option it stays as written.
  const std::string Sql = "SELECT Upper(t.a) AS x FROM t WHERE t.b = 1";
  struct Case {
    const char* Args;
    const char* Out;
  } Cases[] = {
      {"--no-quote --keywords lower --functions upper",
       "select \r\n  UPPER(t.a) as x\r\nfrom\r\n  t\r\nwhere\r\n  (t.b = 1)\r\n"},
      {"--no-quote --keywords=firstupper --functions lower",
       "Select \r\n  upper(t.a) As x\r\nFrom\r\n  t\r\nWhere\r\n  (t.b = 1)\r\n"},
      {"--dialect mysql --no-quote",
       "SELECT \r\n  Upper(t.a) AS x\r\nFROM\r\n  t\r\nWHERE\r\n  (t.b = 1)\r\n"},
  };
  for (const Case& C : Cases) {
    Result R = Run(C.Args, Sql);
    EXPECT_EQ(R.Status, 0) << C.Args << ": " << R.Err;
    EXPECT_EQ(R.Out, C.Out) << C.Args;
  }
  // These cases only check that each dialect setting is accepted and that a FROM clause comes out,
  // not the full text.
  for (const char* Args :
       {"--dialect interbase", "--dialect firebird --sql-dialect 1", "--dialect mysql"}) {
    Result R = Run(Args, Sql);
    EXPECT_EQ(R.Status, 0) << Args << ": " << R.Err;
    EXPECT_NE(R.Out.find("FROM\r\n"), std::string::npos) << Args;
  }
}

TEST_F(VexarSqlTest, ParseErrorsGoToStandardErrorWithStatusOne) {
  Result R = Run("", "SELECT a INTO x FROM t");
  EXPECT_EQ(R.Status, 1);
  EXPECT_EQ(R.Out, "");
  EXPECT_EQ(R.Err, "Invalid token 'INTO' at position 10 of line 1.\n");

  // A statement that ends too early is reported without any position.
  R = Run("", "SELECT");
  EXPECT_EQ(R.Status, 1);
  EXPECT_EQ(R.Err, "Unexpected end of statement.\n");

  // A NUL byte as the token: the message goes on past it, in every mode.
  using namespace std::string_literals;
  // The s suffix keeps the NUL inside the string; a plain literal would end at "SELECT ". The NUL
  // is the eighth character.
  const std::string Nul = "SELECT \0 FROM t"s;
  R = Run("", Nul);
  EXPECT_EQ(R.Status, 1);
  EXPECT_EQ(R.Err, "Invalid token '\0' at position 8 of line 1.\n"s);
  EXPECT_EQ(Run("--batch", Nul).Out,
            "{\"error\":\"Invalid token '\\u0000' at position 8 of line 1.\"}\n");
  EXPECT_EQ(nlohmann::json::parse(Run("--json", Nul).Out)["Error"]["Message"],
            "Invalid token '\0' at position 8 of line 1."s);

  // With --json the partial model comes out with the error inside.
  R = Run("--json", "SELECT a, b FROM t WHERE");
  EXPECT_EQ(R.Status, 1);
  auto J = nlohmann::json::parse(R.Out);
  ASSERT_TRUE(J.contains("Error"));
  // Error code 2 goes with the end-of-statement message. Table t, read before the failure, still
  // appears in TableDefs.
  EXPECT_EQ(J["Error"]["ErrorCode"], 2);
  EXPECT_EQ(J["Error"]["Message"], "Unexpected end of statement.");
  EXPECT_EQ(J["TableDefs"][0]["Name"], "t");
}

TEST_F(VexarSqlTest, UsageAndInputErrorsExitWithTwo) {
  for (const char* Args :
       {"--frobnicate", "--dialect oracle", "--sql-dialect 2", "--keywords", "--keywords shout",
        "a.sql b.sql", "/no/such/file.sql", "--schema /no/such/schema", "--json --batch"}) {
    // The statement is valid, so only the arguments can cause the exit status 2, the empty output
    // and the single line on standard error.
    Result R = Run(Args, "SELECT a FROM t");
    EXPECT_EQ(R.Status, 2) << Args;
    EXPECT_EQ(R.Out, "") << Args;
    EXPECT_EQ(std::count(R.Err.begin(), R.Err.end(), '\n'), 1) << Args << ": " << R.Err;
  }
  // A schema line without a colon is reported with its line number in the file, here 1.
  Result R = Run("--schema '" + Write("bad", "no colon here\n") + "'", "SELECT a FROM t");
  EXPECT_EQ(R.Status, 2);
  EXPECT_EQ(R.Err, "vexar-sql: schema line 1: expected 'NAME: col1, col2, ...'\n");
  R = Run("--help");
  EXPECT_EQ(R.Status, 0);
  // rfind with position 0 matches only at the start, so this checks that the help text begins with
  // the usage line.
  EXPECT_EQ(R.Out.rfind("Usage: vexar-sql [OPTIONS] [FILE]", 0), 0u);
  EXPECT_EQ(Run("--version").Out, "vexar-sql 2.02\n");
}

TEST_F(VexarSqlTest, JsonDumpHasTheModelsStructure) {
  Result R = Run("--json --no-quote",
                 "SELECT DISTINCT c.name AS n, SUM(o.total) FROM customer c "
                 "INNER JOIN orders o ON c.id = o.cust_id WHERE NOT c.x = 'caf\xe9' "
                 "ORDER BY 2 DESC");
  ASSERT_EQ(R.Status, 0) << R.Err;
  EXPECT_NE(R.Out.find("caf\\u00e9"), std::string::npos);  // a byte that is not UTF-8
  auto J = nlohmann::json::parse(R.Out);
  EXPECT_EQ(J["Distinct"], true);
  // The first table, customer, holds the field aliased n. The SUM is looked for under the second
  // table, whose column o.total is its argument.
  const auto& C = J["TableDefs"][0];
  EXPECT_EQ(C["Alias"], "c");
  EXPECT_EQ(C["TableType"], "qttTable");
  EXPECT_EQ(C["FieldDefs"][0]["Alias"], "n");
  EXPECT_EQ(C["FieldDefs"][0]["Kind"], "fkIdentifier");
  EXPECT_EQ(C["FieldDefs"][0]["ParamType"], "ptResult");
  const auto& Join = C["JoinDefs"][0];
  EXPECT_EQ(Join["JoinKind"], "vxjInnerJoin");
  EXPECT_EQ(Join["FieldName"], "id");
  EXPECT_EQ(Join["JoinAlias"], "o");
  EXPECT_EQ(Join["JoinField"], "cust_id");
  EXPECT_EQ(Join["Comparison"], "=");
  const auto& Sum = J["TableDefs"][1]["FieldDefs"][0];
  EXPECT_EQ(Sum["Kind"], "fkFunction");
  EXPECT_EQ(Sum["Arguments"][0]["Name"], "total");
  EXPECT_EQ(J["WhereItems"]["Filter"], "cfNone");
  EXPECT_EQ(J["WhereItems"]["Items"][0]["RightSide"][0]["Kind"], "fkString");
  // ORDER BY 2 keeps the column number as the text "2", not as a field.
  EXPECT_EQ(J["OrderByItems"][0]["Entry"], "2");
  EXPECT_EQ(J["OrderByItems"][0]["Order"], "okDesc");
  EXPECT_FALSE(J.contains("Error"));
  // The generic dialect writes no MySQLOptions member at all.
  EXPECT_FALSE(J.contains("MySQLOptions"));

  // MySQL's LIMIT 5, 10 means offset 5 and then 10 rows, so LimitOffset is 5 and LimitRows is 10.
  auto My = nlohmann::json::parse(Run("--json --dialect mysql", "SELECT a FROM t LIMIT 5, 10").Out);
  EXPECT_EQ(My["MySQLOptions"]["LimitRows"], 10);
  EXPECT_EQ(My["MySQLOptions"]["LimitOffset"], 5);
  auto Fb = nlohmann::json::parse(Run("--json --dialect firebird", "SELECT FIRST 3 a FROM t").Out);
  EXPECT_EQ(Fb["FBOptions"]["First"], 3);
  // The Firebird dump also carries IBOptions next to FBOptions.
  EXPECT_TRUE(Fb.contains("IBOptions"));

  // What the model keeps as read: derived tables, kept joins, the parts
  // around the SELECT.
  auto Kept = nlohmann::json::parse(
      Run("--json --no-quote",
          "WITH w AS (SELECT 1 AS n) SELECT a FROM (SELECT a FROM s) d JOIN u USING (a) "
          "UNION SELECT b FROM v")
          .Out);
  // The WITH and UNION parts are kept as text in the writer's CR LF layout. LimitText is empty
  // when the statement has no LIMIT.
  EXPECT_EQ(Kept["WithText"], "WITH w AS (SELECT \r\n  1 AS n)\r\n");
  EXPECT_EQ(Kept["CompoundText"], "UNION\r\nSELECT \r\n  v.b\r\nFROM\r\n  v\r\n");
  EXPECT_EQ(Kept["LimitText"], "");
  EXPECT_EQ(nlohmann::json::parse(Run("--json", "SELECT a FROM t LIMIT 3").Out)["LimitText"],
            "LIMIT 3\r\n");
  ASSERT_GE(Kept["TableDefs"].size(), 2u);
  EXPECT_NE(Kept["TableDefs"][0]["EntryText"].get<std::string>().find("FROM"), std::string::npos);
  // The statement says JOIN, yet the kept words are INNER JOIN; JoinUsing holds the column named
  // in USING.
  EXPECT_EQ(Kept["TableDefs"][1]["JoinWords"], "INNER JOIN");
  EXPECT_EQ(Kept["TableDefs"][1]["JoinUsing"], "a");
}

TEST_F(VexarSqlTest, BatchWritesOneJsonLinePerStatementAndGoesOn) {
  // There are four input lines: a valid one, a broken one, one holding only CR, and a quoted text
  // with a doubled quote. The blank line gives an empty sql value, and the status stays 0 even
  // though one line failed.
  Result R = Run("--batch --no-quote", "SELECT a FROM t\nSELECT FROM\n\r\nselect 'it''s' x from u");
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(R.Out,
            "{\"sql\":\"SELECT \\r\\n  t.a\\r\\nFROM\\r\\n  t\\r\\n\"}\n"
            "{\"error\":\"Invalid token 'FROM' at position 8 of line 1.\"}\n"
            "{\"sql\":\"\"}\n"
            "{\"sql\":\"SELECT \\r\\n  'it''s' AS x\\r\\nFROM\\r\\n  u\\r\\n\"}\n");
}

TEST_F(VexarSqlTest, BatchResultsAreTheSingleStatementResults) {
  // A line longer than the chunks the input is read in, texts that are not
  // ASCII, and a last line without a line break, from a file and from
  // standard input.
  std::string Long = "SELECT c0";
  // Long has 20,000 columns and comes to roughly 149,000 bytes.
  for (int i = 1; i < 20000; ++i)
    Long += ", c" + std::to_string(i);
  Long += " FROM t";
  const std::string Lines[] = {Long, "SELECT 'caf\xe9', '\xe2\x82\xac' FROM t", "SELECT FROM",
                               "SELECT \"q\"\"x\" FROM \"a\\b\""};
  // Each line's result as the JSON value of the text the command writes for
  // the line alone, or of its error message.
  std::string Input, Expected;
  for (const std::string& L : Lines) {
    Input += L + "\n";
    // Each expected line comes from running that line on its own. On failure, standard error
    // without its trailing newline becomes the error text.
    Result One = Run("", L);
    nlohmann::ordered_json J;
    if (One.Status == 0)
      J["sql"] = Vexar::JsonText(One.Out);
    else
      J["error"] = Vexar::JsonText(One.Err.substr(0, One.Err.size() - 1));
    Expected += Vexar::DumpJson(J) + "\n";
  }
  // Dropping the final newline leaves the last line without a line break.
  Input.pop_back();
  // These checks make sure the expected text really contains escaped non-ASCII bytes and an error
  // line, so the comparison below tests something.
  ASSERT_NE(Expected.find("'caf\\u00e9' AS FIELD_1,\\r\\n  '\\u20ac'"), std::string::npos);
  ASSERT_NE(Expected.find("{\"error\":\"Invalid token 'FROM'"), std::string::npos);
  for (const std::string& Args :
       {"--batch '" + Write("batch.sql", Input) + "'", std::string("--batch")}) {
    Result R = Run(Args, Input);
    EXPECT_EQ(R.Status, 0) << R.Err;
    EXPECT_TRUE(R.Out == Expected) << Args;
  }
}

TEST_F(VexarSqlTest, AnInputThatCannotBeReadExitsWithTwo) {
  for (const char* Args : {"", "--batch ", "--json "}) {
    // The test's own folder is passed as the input file; all three modes must fail with the same
    // one-line message and exit status 2.
    Result R = Run(std::string(Args) + "'" + Dir + "'");  // a directory
    EXPECT_EQ(R.Status, 2) << Args;
    EXPECT_EQ(R.Out, "") << Args;
    EXPECT_EQ(R.Err, "vexar-sql: cannot read the input\n") << Args;
  }
}

TEST_F(VexarSqlTest, SchemaDropsColumnsATableLacks) {
  // The line starting with # is not read as a table, since customer and orders still load.
  std::string Schema =
      Write("schema", "# columns\ncustomer: id, name\norders: id, cust_id, total\n");
  // The unqualified name and total get the alias of the only table whose schema lists them.
  Result R = Run("--no-quote --schema '" + Schema + "'",
                 "SELECT name, total FROM customer c, orders o WHERE c.id = o.cust_id");
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_EQ(R.Out,
            "SELECT \r\n  c.name,\r\n  o.total\r\nFROM\r\n  customer c,\r\n  orders o\r\n"
            "WHERE\r\n  (c.id = o.cust_id)\r\n");
  // A column that two tables have stays unqualified, as the statement has it.
  R = Run("--no-quote --schema '" + Schema + "'",
          "SELECT id, name FROM customer c JOIN orders o ON c.id = o.cust_id");
  EXPECT_EQ(R.Out,
            "SELECT \r\n  id,\r\n  c.name\r\nFROM\r\n  customer c \r\n"
            "  INNER JOIN orders o ON (c.id = o.cust_id)\r\n");
  // A table the schema does not list stops the loading: its columns stay.
  R = Run("--no-quote --schema '" + Schema + "'", "SELECT x.a, y FROM x, customer");
  EXPECT_EQ(R.Status, 0) << R.Err;
  EXPECT_NE(R.Out.find("x.a"), std::string::npos) << R.Out;
}

// Quoted names are matched bare, and as the dialect's engines compare them:
// unquoted without regard to case; quoted exactly, and without regard to
// case where the engine compares column names that way (generic, MySQL).
TEST_F(VexarSqlTest, SchemaMatchesColumnsAsTheEnginesDo) {
  struct TRow {
    const char* Args;
    const char* Schema;
    const char* Sql;
    const char* Out;
  };
  for (const TRow& R : {
           // Generic dialect, quoted names: "my col" matches the schema entry bare, and both
           // columns gain the quoted table prefix.
           TRow{"", "t: my col, id", "SELECT \"my col\", id FROM t",
                "SELECT \r\n  \"t\".\"my col\",\r\n  \"t\".\"id\"\r\nFROM\r\n  \"t\"\r\n"},
           TRow{"--no-quote --dialect mysql", "t: my col, id", "SELECT `my col` AS `x y` FROM t",
                "SELECT \r\n  t.`my col` AS `x y`\r\nFROM\r\n  t\r\n"},
           TRow{"--no-quote", "t: id", "SELECT t.\"ID\", t.Id FROM t",
                "SELECT \r\n  t.ID,\r\n  t.Id\r\nFROM\r\n  t\r\n"},
           TRow{"--no-quote --dialect mysql", "t: id", "SELECT t.`ID` FROM t",
                "SELECT \r\n  t.ID\r\nFROM\r\n  t\r\n"},
           // Firebird: a quoted name is exact, an unquoted one is folded.
           TRow{"--dialect firebird", "T: ID", "SELECT t.\"id\", t.id FROM t",
                "SELECT \r\n  T.ID\r\nFROM\r\n  T\r\n"},
           // An unquoted name matches without regard to case: only a table
           // that surely lacks the column drops it.
           TRow{"--dialect firebird", "T: id", "SELECT t.\"id\", t.ID, t.\"Id\" FROM t",
                "SELECT \r\n  T.\"id\",\r\n  T.ID\r\nFROM\r\n  T\r\n"},
           TRow{"--no-quote", "t: a", "SELECT t.\"b\" FROM t", "SELECT *\r\nFROM\r\n  t\r\n"},
       }) {
    // Each row writes its own schema file over the one from the previous row.
    Result Res = Run(std::string(R.Args) + " --schema '" + Write("schema", R.Schema) + "'", R.Sql);
    EXPECT_EQ(Res.Status, 0) << Res.Err;
    EXPECT_EQ(Res.Out, R.Out) << R.Sql;
  }
  auto J = nlohmann::json::parse(
      Run("--json --dialect mysql", "SELECT `my col` AS `my alias` FROM `my t`").Out);
  EXPECT_EQ(J["TableDefs"][0]["Name"], "my t");
  EXPECT_EQ(J["TableDefs"][0]["FieldDefs"][0]["Name"], "my col");
  EXPECT_EQ(J["TableDefs"][0]["FieldDefs"][0]["Alias"], "my alias");
}

TEST_F(VexarSqlTest, UnterminatedTextIsReportedWithItsCode) {
  for (const char* Dialect : {"generic", "mysql", "firebird", "interbase"}) {
    // An unterminated text gives the same message in every dialect.
    Result R = Run(std::string("--dialect ") + Dialect, "SELECT 'abc FROM t");
    EXPECT_EQ(R.Status, 1);
    EXPECT_EQ(R.Err, "Unterminated string.\n") << Dialect;
    auto J = nlohmann::json::parse(
        Run(std::string("--json --dialect ") + Dialect, "SELECT 'abc FROM t").Out);
    EXPECT_EQ(J["Error"]["ErrorCode"], 3);
    // Token is the rest of the statement after the opening quote. LinePos 9 is the first character
    // after the quote, which is the eighth character.
    EXPECT_EQ(J["Error"]["Token"], "abc FROM t");
    EXPECT_EQ(J["Error"]["LinePos"], 9);
    EXPECT_EQ(Run(std::string("--batch --dialect ") + Dialect, "SELECT 'abc FROM t\n").Out,
              "{\"error\":\"Unterminated string.\"}\n");
  }
}

TEST_F(VexarSqlTest, JsonTellsClausesOfZeroRows) {
  // LIMIT 0 still sets HasLimit to true, which tells a zero limit apart from having no LIMIT
  // clause, as the next check shows.
  auto My = nlohmann::json::parse(Run("--json --dialect mysql", "SELECT a FROM t LIMIT 0").Out);
  EXPECT_EQ(My["MySQLOptions"]["HasLimit"], true);
  EXPECT_EQ(nlohmann::json::parse(
                Run("--json --dialect mysql", "SELECT a FROM t").Out)["MySQLOptions"]["HasLimit"],
            false);
  auto Fb =
      nlohmann::json::parse(Run("--json --dialect firebird", "SELECT FIRST 0 SKIP 0 a FROM t").Out);
  EXPECT_EQ(Fb["FBOptions"]["HasFirst"], true);
  // ROWS 0 likewise sets HasRows to true, and FIRST 0 SKIP 0 sets HasFirst to true.
  auto Ib = nlohmann::json::parse(Run("--json --dialect interbase", "SELECT a FROM t ROWS 0").Out);
  EXPECT_EQ(Ib["IBOptions"]["HasRows"], true);
}

}  // namespace
