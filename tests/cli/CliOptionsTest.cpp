/*
 * Runs the command-line program through the fixture and checks how it reads its arguments. Options
 * may come before the command, between the files or after them, and --encoding takes its value
 * either as the next argument or after "=". A later --encoding overrides an earlier one, and "--"
 * ends the options. Help must describe every command and option whatever command it follows. Each
 * malformed command line is passed to expectError with a fragment of the expected message, and the
 * test folder must gain no file.
 */
#include "CliFixture.h"
#include "TlkBytes.h"

#include <gtest/gtest.h>

namespace {

using CliOptions = CliFixture;

// A talk table whose one text reads differently in the two code pages.
std::string tableWithC0() { return rawTlk({{1, "", 0, 0, 0, 1, 0}}, "\xC0"); }

} // namespace

// In every layout below the result must be the cp1252 reading. The last layout gives cp1251 first,
// so the later --encoding must win, and the file after "--" is still taken as the file.
TEST_F(CliOptions, OptionsMayStandAnywhereAfterTheProgramName)
{
    writeFile("a.tlk", tableWithC0());
    const std::string cp1252 = "[\n{\"strref\": 0, \"text\": \"\u00C0\"}\n]\n";
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"tlk-to-json", path("a.tlk"), "--encoding", "cp1252"},
             {"tlk-to-json", "--encoding=cp1252", path("a.tlk")},
             {"tlk-to-json", "--encoding=Windows-1252", path("a.tlk")},
             {"--encoding", "cp1252", "tlk-to-json", path("a.tlk")},
             {"tlk-to-json", "--encoding", "cp1251", "--encoding", "cp1252", "--", path("a.tlk")}}) {
        CliRun r = run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        // args[1] is streamed so that a failure shows which layout broke; in the fourth layout it
        // is the value "cp1252" rather than the file.
        EXPECT_EQ(r.out, cp1252) << args[1];
    }
    // Without --encoding the same byte must read as U+0410, which shows that cp1251 is the default
    // and that the layouts above really switched the code page.
    CliRun r = run({"tlk-to-json", path("a.tlk")});
    EXPECT_EQ(r.out, "[\n{\"strref\": 0, \"text\": \"\u0410\"}\n]\n") << "cp1251 is the default";
}

TEST_F(CliOptions, HelpExplainsEachCommand)
{
    // Help asked alone and help asked after a command must both exit 0, write nothing to standard
    // error and print the whole text, not only that command's part.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--help"}, {"json-to-tlk", "--help"}}) {
        CliRun r = run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        for (const char* word : {"tlk-to-json TLK", "json-to-tlk JSON TLK", "2da-to-json 2DA", "json-to-2da JSON 2DA",
                                 "2da-normalize IN OUT", "2da-edit IN [OPERATION...] [-o OUT]", "--append-row",
                                 "--append-column", "--blank-cell COL ROW", "--blank-row ROW", "--blank-column COL",
                                 "--delete-row ROW", "--delete-column COL", "--set COL ROW TEXT", "-o OUT", "--encoding",
                                 "--force", "Exit status"})
            EXPECT_NE(r.out.find(word), std::string::npos) << word;
    }
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* fragment;
};

class CliUsageError : public CliFixture, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliUsageError, WrongCommandLineIsRefusedWithOneLine)
{
    writeFile("a.tlk", tableWithC0());
    std::vector<std::string> args;
    // "A" becomes the talk table written above and "B" a path where no file exists, so a case can
    // name a real input and a possible output.
    for (const std::string& a : GetParam().args) args.push_back(a == "A" ? path("a.tlk") : a == "B" ? path("b") : a);
    expectError(run(args), {GetParam().fragment});
    // Refusing must not create anything, such as the output B in OutputElsewhere.
    EXPECT_EQ(files(), std::set<std::string>{"a.tlk"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliUsageError,
    ::testing::Values(UsageCase{"NoCommand", {}, "no command"},
                      UsageCase{"UnknownCommand", {"tlk2json", "A"}, "unknown command \"tlk2json\""},
                      UsageCase{"UnknownOption", {"tlk-to-json", "A", "--verbose"}, "unknown option --verbose"},
                      UsageCase{"UnknownEncoding", {"tlk-to-json", "A", "--encoding", "utf8"}, "unknown encoding \"utf8\""},
                      UsageCase{"DoubleByteEncoding", {"tlk-to-json", "A", "--encoding=cp932"}, "cp874, cp1250, cp1251"},
                      UsageCase{"EncodingWithoutValue", {"tlk-to-json", "A", "--encoding"}, "--encoding needs a value"},
                      UsageCase{"MissingFile", {"json-to-tlk", "A"}, "json-to-tlk JSON TLK"},
                      UsageCase{"ExtraFile", {"tlk-to-json", "A", "B"}, "tlk-to-json TLK"},
                      UsageCase{"ForceElsewhere", {"json-to-tlk", "A", "B", "--force"}, "--force"},
                      UsageCase{"ForceWithoutOutput", {"2da-edit", "A", "--force"}, "--force applies to 2da-edit only with -o"},
                      UsageCase{"OutputElsewhere", {"2da-normalize", "A", "B", "-o", "B"}, "-o applies only to 2da-edit"},
                      UsageCase{"OutputWithoutValue", {"2da-edit", "A", "-o"}, "-o needs a value"},
                      UsageCase{"OutputTwice", {"2da-edit", "A", "-o", "B", "-o", "B"}, "-o is given twice"},
                      UsageCase{"OperationElsewhere", {"2da-to-json", "A", "--blank-row", "1"}, "--blank-row applies only to 2da-edit"},
                      UsageCase{"EditWithoutFile", {"2da-edit", "--append-row"}, "2da-edit IN"}),
    [](const auto& info) { return std::string(info.param.name); });
