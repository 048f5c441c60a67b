/*
 * Round-trips small structs through ToJson and FromJson and pins down what reading does with
 * missing, unknown, null, mistyped and malformed input. Each record type carries a static
 * jsonFields table that pairs a JSON name with a member pointer, and these tables serve both
 * directions, nested from Config through Group to Condition. Sample builds a Config whose
 * top-level fields all differ from their defaults, so a value lost on the way, or a target touched
 * by a failed read, shows up in one equality check.
 */
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::json::Fields;
using platform::json::FromJson;
using platform::json::ToJson;
using namespace std::string_literals;

// The text defaults are not empty, so a test can tell a member that was missing ("new" stays) from
// one that was read as null ("").
struct Condition {
    std::string counterName = "new";
    int value = 0;
    std::string condition = ">=";

    bool operator==(const Condition&) const = default;
    // Table order is the order of the members in the written text. A new member needs an entry
    // here as well, or the round trip would lose its value.
    static constexpr auto jsonFields = Fields("counterName", &Condition::counterName, "value",
                                              &Condition::value, "condition", &Condition::condition);
};

// Holds one of each nested shape: lists of strings and of records, a plain record, maps to both,
// and an optional. Because countries starts with one element, the round trip also shows that
// reading an array replaces the old contents: {"en-US", "-GB"} must not come back with "all" in
// front.
struct Group {
    std::vector<std::string> countries{"all"};
    std::vector<Condition> conditions;
    Condition fallback;
    std::map<std::string, std::string> labels;
    std::map<std::string, Condition> named;
    std::optional<Condition> extra;

    bool operator==(const Group&) const = default;
    static constexpr auto jsonFields =
        Fields("countries", &Group::countries, "conditions", &Group::conditions, "fallback", &Group::fallback,
               "labels", &Group::labels, "named", &Group::named, "extra", &Group::extra);
};

// One field for each scalar kind. The defaults 0.5f and 0.25 are exact in binary, so tests can
// compare them with plain equality.
struct Config {
    bool enabled = true;
    int count = 5;
    long long big = 0;
    float ratio = 0.5f;
    double exact = 0.25;
    std::string id = "none";
    std::vector<int> codes;
    std::vector<Group> groups;

    bool operator==(const Config&) const = default;
    static constexpr auto jsonFields = Fields(
        "enabled", &Config::enabled, "count", &Config::count, "big", &Config::big, "ratio", &Config::ratio,
        "exact", &Config::exact, "id", &Config::id, "codes", &Config::codes, "groups", &Config::groups);
};

// The numbers are picked to break a careless conversion. The largest long long would be rounded if
// it passed through a double, and 0.1f and 1.0 / 3.0 have no finite binary form, so enough digits
// must be written to give the same bits back.
Config Sample() {
    Config config;
    config.enabled = false;
    config.count = -42;
    config.big = std::numeric_limits<long long>::max();
    config.ratio = 0.1f;
    config.exact = 1.0 / 3.0;
    // Mixes characters that JSON must escape (quote, backslash, control characters) with
    // multi-byte UTF-8.
    config.id = "quote \" backslash \\ newline \n tab \t bell \a é 漢";
    config.codes = {100, 101};
    Group group;
    group.countries = {"en-US", "-GB"};
    group.conditions = {{"races", 3, "<"}, {}};
    group.fallback.value = 9;
    group.labels = {{"b", "2"}, {"a", "1"}};
    group.named = {{"first", {"x", 1, "=="}}};
    group.extra = Condition{"extra", 2, ">"};
    // The second group is left at its defaults, so empty containers and an absent optional make
    // the round trip too.
    config.groups = {group, Group{}};
    return config;
}

TEST(Json, RoundTripKeepsEveryValue) {
    const Config original = Sample();
    Config read;
    std::string error;
    ASSERT_TRUE(FromJson(ToJson(original), read, &error)) << error;
    EXPECT_EQ(read, original);
}

TEST(Json, WritesCompactInTableOrderAndMapsInKeyOrder) {
    Group group;
    group.countries.clear();
    group.labels = {{"b", "2"}, {"a", "1"}};
    // The labels go in as b, a and come out as a, b, because std::map iterates in key order. An
    // absent optional is written as null, not left out.
    EXPECT_EQ(
        ToJson(group),
        R"({"countries":[],"conditions":[],"fallback":{"counterName":"new","value":0,"condition":">="},)"
        R"("labels":{"a":"1","b":"2"},"named":{},"extra":null})");
}

TEST(Json, MissingMembersKeepConstructionValues) {
    Config config;
    // A new list element starts from Group's own defaults before its members are read. The
    // fallback object names only value, so it ends as {"new", 3, ">="} and countries stays
    // {"all"}.
    ASSERT_TRUE(FromJson(R"({"count":7,"groups":[{"fallback":{"value":3}}]})", config));
    EXPECT_EQ(config.count, 7);
    EXPECT_TRUE(config.enabled);
    EXPECT_EQ(config.id, "none");
    ASSERT_EQ(config.groups.size(), 1u);
    EXPECT_EQ(config.groups[0].countries, std::vector<std::string>{"all"});
    EXPECT_EQ(config.groups[0].fallback, (Condition{"new", 3, ">="}));
}

TEST(Json, UnknownMembersAreSkippedWhateverTheirType) {
    Config config;
    // "Count" holds a string that would be refused if it matched the int field count, so names
    // must be compared with case. "extra" is a member of Group but unknown at this level, and its
    // nested contents must be skipped in full for the later "count" to be reached.
    ASSERT_TRUE(FromJson(
        R"({"Count":"x","extra":[{"deep":{"a":[1,2]}}],"groups":[{"unknown":null}],"count":8})", config));
    EXPECT_EQ(config.count, 8);
    ASSERT_EQ(config.groups.size(), 1u);
    EXPECT_EQ(config.groups[0], Group{});
}

TEST(Json, WrongTypeRejectsWholeDocumentAndLeavesTargetUnchanged) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Each text has one bad value, and where is the path the error must name. In the first case id
    // is read before count fails, so a reader that wrote straight into the target would leave
    // "changed" behind. The integer cases lie one step outside the range: 2147483648 is INT_MAX +
    // 1 and -2147483649 is INT_MIN - 1. 1e300 fits a double but not a float. A wrong type at the
    // top has no path, so the message says document.
    const Case cases[] = {
        {R"({"id":"changed","count":7.9})", "\"count\""},
        {R"({"count":1e20})", "\"count\""},
        {R"({"count":2147483648})", "\"count\""},
        {R"({"count":-2147483649})", "\"count\""},
        {R"({"big":9223372036854775808})", "\"big\""},
        {R"({"enabled":"true"})", "\"enabled\""},
        {R"({"enabled":1})", "\"enabled\""},
        {R"({"enabled":null})", "\"enabled\""},
        {R"({"ratio":"0.5"})", "\"ratio\""},
        {R"({"ratio":1e300})", "\"ratio\""},
        {R"({"id":5})", "\"id\""},
        {R"({"codes":{}})", "\"codes\""},
        {R"({"codes":[1,"2"]})", "\"codes[1]\""},
        {R"({"groups":[{},{"countries":null}]})", "\"groups[1].countries\""},
        {R"({"groups":[{"fallback":null}]})", "\"groups[0].fallback\""},
        {R"({"groups":[{"labels":{"a":1}}]})", "\"groups[0].labels[\"a\"]\""},
        {R"({"groups":[{"named":{"k":{"value":true}}}]})", "\"groups[0].named[\"k\"].value\""},
        {R"({"groups":[{"extra":{"value":0.5}}]})", "\"groups[0].extra.value\""},
        {R"([1])", "document"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from Sample and not from defaults also catches a failed read that resets the
        // target.
        Config target = Sample();
        std::string error;
        EXPECT_FALSE(FromJson(c.text, target, &error));
        EXPECT_EQ(target, Sample());
        // Looks for the path only, so the rest of the message may be reworded freely.
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
}

TEST(Json, NumbersAcceptedWhenTheyFit) {
    struct Case {
        const char* text;
        int count;
        long long big;
        float ratio;
    };
    // 7.0 and 1e2 are written as reals but hold whole numbers, so integer fields take them, while
    // 7.9 is refused in the test above. The limits themselves must pass. Where a text leaves a
    // member out, the expected value is Config's default: big 0, ratio 0.5f.
    const Case cases[] = {
        {R"({"count":7.0,"big":1e2})", 7, 100, 0.5f},
        {R"({"count":-2147483648,"big":-9223372036854775808})", std::numeric_limits<int>::min(),
         std::numeric_limits<long long>::min(), 0.5f},
        {R"({"count":2147483647,"ratio":3})", std::numeric_limits<int>::max(), 0, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Config config;
        std::string error;
        ASSERT_TRUE(FromJson(c.text, config, &error)) << error;
        EXPECT_EQ(config.count, c.count);
        EXPECT_EQ(config.big, c.big);
        EXPECT_EQ(config.ratio, c.ratio);
    }
}

TEST(Json, MapsOfStringsAndRecords) {
    Group group;
    // A null map value keeps its key and reads as an empty string; the entry is not dropped.
    ASSERT_TRUE(
        FromJson(R"({"labels":{"age<rating":"user_age","empty":null},"named":{"n":{"value":4}}})", group));
    EXPECT_EQ(group.labels, (std::map<std::string, std::string>{{"age<rating", "user_age"}, {"empty", ""}}));
    EXPECT_EQ(group.named, (std::map<std::string, Condition>{{"n", {"new", 4, ">="}}}));

    std::map<std::string, std::string> flat;
    // A map can be the whole document, without a record type or a jsonFields table around it.
    ASSERT_TRUE(FromJson(R"({"apprater_enabled":"true","apprater_trigger":"race"})", flat));
    EXPECT_EQ(flat.at("apprater_trigger"), "race");
    // A bool is not turned into text. The failed read must leave both entries from the successful
    // one.
    EXPECT_FALSE(FromJson(R"({"apprater_enabled":true})", flat));
    EXPECT_EQ(flat.size(), 2u);
}

TEST(Json, NullReadsAsEmptyStringOrAbsentOptional) {
    Group group;
    // Given a value first, so that the null below has to clear it.
    group.extra = Condition{};
    Condition condition;
    // Null is accepted for strings and optionals, while a bool, a list or a plain record refuses
    // it.
    ASSERT_TRUE(FromJson(R"({"counterName":null})", condition));
    EXPECT_EQ(condition.counterName, "");
    ASSERT_TRUE(FromJson(R"({"extra":null})", group));
    EXPECT_FALSE(group.extra.has_value());
    // The optional is empty at this point, so its record is built from defaults and only value is
    // taken from the text.
    ASSERT_TRUE(FromJson(R"({"extra":{"value":1}})", group));
    EXPECT_EQ(group.extra, (Condition{"new", 1, ">="}));
}

class Secretive {
public:
    int Visible() const { return hidden_; }

private:
    int hidden_ = 1;

public:
    // The table has to sit inside the class, where naming the private member is allowed; the
    // resulting member pointer then works outside it. It must also come after hidden_, because a
    // static member's initializer sees only members declared above it.
    static constexpr auto jsonFields = Fields("hidden", &Secretive::hidden_);
};

TEST(Json, PrivateMemberNamedInTheTableIsMapped) {
    Secretive secretive;
    ASSERT_TRUE(FromJson(R"({"hidden":12})", secretive));
    EXPECT_EQ(secretive.Visible(), 12);
    EXPECT_EQ(ToJson(secretive), R"({"hidden":12})");
}

TEST(Json, MalformedTextFailsWithParserMessage) {
    // Empty and blank texts are errors, not empty records. The case with trailing text shows that
    // the whole input must be used up, even after a complete object, and \xff is a byte that
    // cannot occur in UTF-8.
    const std::string cases[] = {"",
                                 "   ",
                                 "{",
                                 R"({"count":})",
                                 "not json",
                                 R"({"count":1} trailing)",
                                 "{'count':1}",
                                 "{\"id\":\"\xff\"}",
                                 R"({"count":1,})"};
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        Config target = Sample();
        std::string error;
        EXPECT_FALSE(FromJson(text, target, &error));
        EXPECT_EQ(target, Sample());
        EXPECT_NE(error.find("parse error"), std::string::npos) << error;
    }
}

// Picks one member out of a full Config text; the others count as unknown and are skipped.
struct IdOnly {
    std::string id;
    static constexpr auto jsonFields = Fields("id", &IdOnly::id);
};

TEST(Json, WrittenTextAlwaysParsesBack) {
    Config config;
    // The s suffix makes a std::string with its full length; as a plain C string the text would
    // end at the \0.
    config.id = "nul \0 ctrl \x01 \x1f bad \xff\xc0\xaf end"s;
    const std::string text = ToJson(config);

    IdOnly read;
    std::string error;
    ASSERT_TRUE(FromJson(text, read, &error)) << error;
    // Control characters come back unchanged. Each of the three bytes that are not valid UTF-8
    // comes back as one U+FFFD.
    EXPECT_EQ(read.id, "nul \0 ctrl \x01 \x1f bad \uFFFD\uFFFD\uFFFD end"s);
}

TEST(Json, ANumberWithoutAJsonFormIsNotWritten) {
    Config sample = Sample();
    std::string stored = ToJson(sample);
    ASSERT_FALSE(stored.empty());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double bad : {nan, inf, -inf}) {
        SCOPED_TRACE(bad);
        Config config = sample;
        config.exact = bad;
        // Filled with good text beforehand, to show that a failed write leaves the output string
        // as it was.
        std::string out = stored;
        std::string error;
        EXPECT_FALSE(ToJson(config, out, &error));
        EXPECT_EQ(error, "exact: not a finite number");
        EXPECT_EQ(out, stored) << "the stored copy stays readable";
        // The one-argument form has no way to report an error, so it returns an empty string
        // instead.
        EXPECT_EQ(ToJson(config), "");
        Config back;
        EXPECT_TRUE(FromJson(out, back));
    }
    std::string out;
    std::string error;
    // With a list at the top there is no member name, so the error path begins with the index of
    // the bad element.
    EXPECT_FALSE(ToJson(std::vector<float>{1.0f, std::nanf("")}, out, &error));
    EXPECT_EQ(error, "[1]: not a finite number");
}

}  // namespace
