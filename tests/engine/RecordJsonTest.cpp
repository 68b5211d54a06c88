/*
 * Checks how plain structs turn into JSON text and back. The structs at the top list their fields
 * through a macro or a hand-written tuple, and the reading and writing functions work from that
 * list. One fully set car record is shared by the writing, round-trip, overwrite and damage cases.
 * Reading has two levels of failure: a field of the wrong kind is passed over, while text that is
 * no JSON object is refused as a whole with a warning in the log.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "engine/Log.h"
#include "engine/RecordJson.h"

namespace {

// Serves CarRecord as a single field, a vector element and an array element. The names and the
// order given to the macro are those of the written JSON.
struct PecaRecord {
  int nivel = 0;
  bool comprada = false;
  AUTODROMO_RECORD(PecaRecord, nivel, comprada);
  friend bool operator==(const PecaRecord&, const PecaRecord&) = default;
};

// Fields on purpose out of alphabetical order, one of each supported kind.
struct CarRecord {
  // The defaults 7, 1.5 and "Gol" are not zero values, so a test can tell a field left alone from
  // one reset to zero.
  int potenciaPF = 7;
  float torquePF = 1.5f;
  bool isUnlockedPF = false;
  std::string nomePF = "Gol";
  std::vector<int> pesosPF;
  std::vector<float> camberPF;
  std::vector<bool> nosPF;
  std::vector<std::string> coresPF;
  std::array<float, 4> offsetPF{};
  PecaRecord pecaPF;
  std::vector<PecaRecord> pecasPF;
  std::array<PecaRecord, 2> rodasPF{};
  AUTODROMO_RECORD(CarRecord, potenciaPF, torquePF, isUnlockedPF, nomePF, pesosPF, camberPF, nosPF, coresPF, offsetPF,
                   pecaPF, pecasPF, rodasPF);
  friend bool operator==(const CarRecord&, const CarRecord&) = default;
};

// A record whose JSON names are written by hand.
struct RenamedRecord {
  int peso = 0;
  // Each entry pairs a JSON name with a member pointer, so the text says _PesoPF where the struct
  // says peso.
  static constexpr auto kRecordFields = std::tuple{engine::RecordField{"_PesoPF", &RenamedRecord::peso}};
};

struct EmptyRecord {
  AUTODROMO_RECORD(EmptyRecord);
};

struct OneFloat {
  float f = 0;
  AUTODROMO_RECORD(OneFloat, f);
};

struct Floats {
  std::vector<float> values;
  AUTODROMO_RECORD(Floats, values);
};

// Each field differs from its default, so one lost on the way through JSON would come back as the
// default and break the comparison.
CarRecord filledCar() {
  CarRecord car;
  car.potenciaPF = -120;
  car.torquePF = 0.1f;
  car.isUnlockedPF = true;
  car.nomePF = "Fusca \"azul\"\n";
  car.pesosPF = {980, 1200};
  car.camberPF = {2.0f, -0.5f};
  car.nosPF = {true, false, true};
  car.coresPF = {"RGBA(1.000, 0.000, 0.000, 1.000)", ""};
  car.offsetPF = {0.25f, 1.0f, 3.0f, 1e-7f};
  car.pecaPF = {3, true};
  car.pecasPF = {{1, false}, {2, true}};
  car.rodasPF = {PecaRecord{4, true}, PecaRecord{5, false}};
  return car;
}

TEST(RecordJson, WritesCompactMembersInDeclarationOrder) {
  // Whole floats keep their fraction, so 2.0f is written 2.0. One raw string has the delimiter j
  // because the colour text contains a closing parenthesis followed by a quote, which would end a
  // plain raw string early.
  EXPECT_EQ(engine::ToJson(filledCar()),
            R"({"potenciaPF":-120,"torquePF":0.1,"isUnlockedPF":true,"nomePF":"Fusca \"azul\"\n",)"
            R"("pesosPF":[980,1200],"camberPF":[2.0,-0.5],"nosPF":[true,false,true],)"
            R"j("coresPF":["RGBA(1.000, 0.000, 0.000, 1.000)",""],"offsetPF":[0.25,1.0,3.0,1e-07],)j"
            R"("pecaPF":{"nivel":3,"comprada":true},"pecasPF":[{"nivel":1,"comprada":false},)"
            R"({"nivel":2,"comprada":true}],"rodasPF":[{"nivel":4,"comprada":true},{"nivel":5,"comprada":false}]})");
  EXPECT_EQ(engine::ToJson(EmptyRecord{}), "{}");
  EXPECT_EQ(engine::ToJson(RenamedRecord{.peso = 3}), R"({"_PesoPF":3})");
}

TEST(RecordJson, RoundTripsEveryKindOfField) {
  const CarRecord car = filledCar();
  const std::optional<CarRecord> back = engine::FromJson<CarRecord>(engine::ToJson(car));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, car);
  EXPECT_EQ(engine::FromJson<CarRecord>(engine::ToJson(CarRecord{})), CarRecord{});
  EXPECT_EQ(engine::FromJson<RenamedRecord>(R"({"_PesoPF":12})")->peso, 12);
}

TEST(RecordJson, FloatsTakeTheirShortestSinglePrecisionForm) {
  // The text has just enough digits to find the same float again: 0.1f is written 0.1, not
  // 0.10000000149. JSON has no NaN or infinity, so both become null.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"},
      {2.0f, "2.0"},
      {-0.0f, "-0.0"},
      {0.0f, "0.0"},
      {16777216.0f, "16777216.0"},
      {1e30f, "1e+30"},
      {3.4028235e38f, "3.4028235e+38"},
      {1.0e-45f, "1e-45"},
      {7.038531e-26f, "7.038531e-26"},  // rounds wrongly when read through double first
      {std::numeric_limits<float>::quiet_NaN(), "null"},
      {std::numeric_limits<float>::infinity(), "null"},
  };
  for (const auto& c : cases) {
    const std::string json = engine::ToJson(OneFloat{c.value});
    EXPECT_EQ(json, std::string(R"({"f":)") + c.text + "}");
    // A null leaves the field at its default on reading, so only finite values can come back.
    // Comparing bits keeps -0.0 apart from 0.0.
    if (std::isfinite(c.value)) {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(engine::FromJson<OneFloat>(json)->f),
                std::bit_cast<std::uint32_t>(c.value))
          << c.text;
    }
  }
}

TEST(RecordJson, EveryFiniteFloatPatternReadsBackToTheSameBits) {
  std::mt19937 random(20240501);
  Floats floats;
  while (floats.values.size() < 200000) {
    // Any 32-bit pattern is a float. About one in 256 has the exponent of NaN or infinity and is
    // dropped, as it would be written as null.
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(f)) floats.values.push_back(f);
  }
  const std::optional<Floats> back = engine::FromJson<Floats>(engine::ToJson(floats));
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->values.size(), floats.values.size());
  for (std::size_t i = 0; i < floats.values.size(); ++i) {
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back->values[i]), std::bit_cast<std::uint32_t>(floats.values[i])) << i;
  }
}

TEST(RecordJson, StringsAreEscapedAndAlwaysValidJson) {
  // In the last four rows each invalid byte becomes one U+FFFD: the two bytes of a cut sequence
  // give two, the three of an encoded surrogate give three.
  const struct {
    std::string value;
    std::string text;    // as written, without the quotes
    std::string parsed;  // what any JSON reader then finds
  } cases[] = {
      {"plain", "plain", "plain"},
      {"a\"b\\c", R"(a\"b\\c)", "a\"b\\c"},
      {"l1\nl2\r\t\b\f", R"(l1\nl2\r\t\b\f)", "l1\nl2\r\t\b\f"},
      {std::string("nul\0x\x01\x1f", 7), R"(nul\u0000x\u0001\u001f)", std::string("nul\0x\x01\x1f", 7)},
      {"São Paulo ção 🏎", "São Paulo ção 🏎", "São Paulo ção 🏎"},
      {"bad\xff", "bad\xEF\xBF\xBD", "bad\xEF\xBF\xBD"},
      {"cut\xE2\x82", "cut\xEF\xBF\xBD\xEF\xBF\xBD", "cut\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"over\xC0\xAF", "over\xEF\xBF\xBD\xEF\xBF\xBD", "over\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"surrogate\xED\xA0\x80", "surrogate\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD",
       "surrogate\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    std::string out;
    engine::AppendJsonString(out, c.value);
    EXPECT_EQ(out, "\"" + c.text + "\"");
    EXPECT_EQ(nlohmann::json::parse(out).get<std::string>(), c.parsed);
  }
}

TEST(RecordJson, ReadsLeniently) {
  // An int field takes a number only if it is whole and in range: 3.0 reads as 3, while 3.5 and
  // 4294967296 leave the default 7 instead of being cut to 3 or wrapped to 0. When a name appears
  // twice, the last one counts.
  const struct {
    const char* json;
    std::function<void(CarRecord&)> expect;  // applied to a fresh record
  } cases[] = {
      {R"({})", [](CarRecord&) {}},
      {R"({"potenciaPF":3})", [](CarRecord& c) { c.potenciaPF = 3; }},
      {R"({"potenciaPF":3.0})", [](CarRecord& c) { c.potenciaPF = 3; }},
      {R"({"potenciaPF":-16777216.0})", [](CarRecord& c) { c.potenciaPF = -16777216; }},
      {R"({"potenciaPF":3.5})", [](CarRecord&) {}},
      {R"({"potenciaPF":"3"})", [](CarRecord&) {}},
      {R"({"potenciaPF":1e10})", [](CarRecord&) {}},
      {R"({"potenciaPF":4294967296})", [](CarRecord&) {}},
      {R"({"potenciaPF":18446744073709551615})", [](CarRecord&) {}},
      {R"({"potenciaPF":-2147483648})", [](CarRecord& c) { c.potenciaPF = std::numeric_limits<int>::min(); }},
      {R"({"potenciaPF":true})", [](CarRecord&) {}},
      {R"({"torquePF":2})", [](CarRecord& c) { c.torquePF = 2.0f; }},
      {R"({"torquePF":-4})", [](CarRecord& c) { c.torquePF = -4.0f; }},
      {R"({"torquePF":1e39})", [](CarRecord&) {}},
      {R"({"torquePF":null})", [](CarRecord&) {}},
      {R"({"isUnlockedPF":1})", [](CarRecord&) {}},
      {R"({"isUnlockedPF":true})", [](CarRecord& c) { c.isUnlockedPF = true; }},
      {R"({"nomePF":null})", [](CarRecord&) {}},
      {R"({"nomePF":["x"]})", [](CarRecord&) {}},
      {R"({"pesosPF":5})", [](CarRecord&) {}},
      {R"({"pesosPF":[]})", [](CarRecord&) {}},
      {R"({"pesosPF":[1,"x",3.0,null]})",
       [](CarRecord& c) {
         // Bad elements become 0 instead of being skipped, so the 3 keeps its index 2.
         c.pesosPF = {1, 0, 3, 0};
       }},
      {R"({"nosPF":[true,0,false]})",
       [](CarRecord& c) {
         c.nosPF = {true, false, false};
       }},
      {R"({"offsetPF":[1,2]})",
       [](CarRecord& c) {
         // A fixed array keeps its size: a short list fills the front, and a longer one, as in the
         // next row, loses its surplus.
         c.offsetPF = {1, 2, 0, 0};
       }},
      {R"({"offsetPF":[1,2,3,4,5]})",
       [](CarRecord& c) {
         c.offsetPF = {1, 2, 3, 4};
       }},
      {R"({"pecaPF":{"nivel":2,"extra":[1]}})", [](CarRecord& c) { c.pecaPF.nivel = 2; }},
      {R"({"pecaPF":5})", [](CarRecord&) {}},
      {R"({"pecasPF":[{"nivel":1},3,{}]})",
       [](CarRecord& c) {
         // Neither 3 nor the empty object supplies a field, so both places hold a default record.
         c.pecasPF = {{1, false}, {}, {}};
       }},
      {R"({"rodasPF":[{"comprada":true}]})", [](CarRecord& c) { c.rodasPF[0].comprada = true; }},
      {R"({"unknown":{"deep":[1,2,{"x":null}]},"potenciaPF":1})", [](CarRecord& c) { c.potenciaPF = 1; }},
      {R"({"potenciaPF":1,"potenciaPF":2})", [](CarRecord& c) { c.potenciaPF = 2; }},
      {" \n{ \"torquePF\" : 0.25 }\t", [](CarRecord& c) { c.torquePF = 0.25f; }},
  };
  for (const auto& c : cases) {
    CarRecord expected;
    c.expect(expected);
    const std::optional<CarRecord> read = engine::FromJson<CarRecord>(c.json);
    ASSERT_TRUE(read.has_value()) << c.json;
    EXPECT_EQ(*read, expected) << c.json << " read as " << engine::ToJson(*read);
  }
}

TEST(RecordJson, OverwriteKeepsWhatTheTextDoesNotHave) {
  CarRecord car = filledCar();
  // Objects are merged but vectors are replaced: pecaPF goes from {3, true} to {3, false}, while
  // pesosPF goes from {980, 1200} to just {1}.
  ASSERT_TRUE(engine::FromJsonOverwrite(R"({"potenciaPF":5,"pecaPF":{"comprada":false},"pesosPF":[1]})", car));
  CarRecord expected = filledCar();
  expected.potenciaPF = 5;
  expected.pecaPF.comprada = false;
  expected.pesosPF = {1};
  EXPECT_EQ(car, expected);
}

TEST(RecordJson, TextThatIsNoObjectReadsNothing) {
  // Some texts are valid JSON whose top level is no object, such as null and [1,2]. Others break
  // the grammar with a trailing comma, a leading zero, single quotes or a second value after the
  // first.
  const char* cases[] = {
      "",
      "   ",
      "nul",
      "null",
      "3",
      "\"text\"",
      "[1,2]",
      "{",
      "{\"potenciaPF\":}",
      "{} {}",
      "{\"a\":1,}",
      "{\"nomePF\":\"bad\xff\"}",
      "{'potenciaPF':1}",
      "{\"potenciaPF\":01}",
      "{\"potenciaPF\":NaN}",
  };
  for (const char* text : cases) {
    engine::Log::Clear();
    CarRecord car = filledCar();
    EXPECT_FALSE(engine::FromJsonOverwrite(text, car)) << text;
    // A refused text must leave the record as it was, with no field half applied.
    EXPECT_EQ(car, filledCar()) << text;
    EXPECT_FALSE(engine::FromJson<CarRecord>(text).has_value()) << text;
    ASSERT_FALSE(engine::Log::Lines().empty()) << text;
    // The warning names no part of the text: a record may carry the player's data.
    EXPECT_EQ(engine::Log::Lines().back().level, engine::LogLevel::Warning);
    // Short texts are left out because they could occur in a message by chance; the empty one is
    // found in any string.
    if (std::string_view(text).size() > 4) {
      EXPECT_EQ(engine::Log::Lines().back().message.find(text), std::string::npos);
    }
  }
  engine::Log::Clear();
}

// Nothing a damaged or hostile record holds may crash the reader; whatever it
// reads must write out again as valid JSON.
TEST(RecordJson, GarbageAndMutatedTextNeverCrash) {
  const std::string valid = engine::ToJson(filledCar());
  std::mt19937 random(77);
  // Refusing the text is a good outcome too; only a record that was read has to pass the second
  // check.
  const auto check = [](const std::string& text) {
    const std::optional<CarRecord> read = engine::FromJson<CarRecord>(text);
    if (read) {
      EXPECT_TRUE(nlohmann::json::accept(engine::ToJson(*read))) << text;
    }
  };
  const std::string alphabet = "{}[]\":,0123456789.eE+-truefalsn \\u\x80\xff";
  for (int round = 0; round < 20000; ++round) {
    std::string text = valid;
    // Four kinds of damage take turns, 5000 rounds each. The first three start from the valid
    // text, the last replaces it.
    switch (round % 4) {
      case 0:  // flip bytes
        for (int n = 0; n < 3; ++n) text[random() % text.size()] = static_cast<char>(random());
        break;
      case 1:  // cut short
        text.resize(random() % text.size());
        break;
      case 2:  // splice in JSON-ish characters
        for (int n = 0; n < 4; ++n) text.insert(random() % text.size(), 1, alphabet[random() % alphabet.size()]);
        break;
      default:  // pure garbage
        text.assign(random() % 64, ' ');
        for (char& ch : text) ch = alphabet[random() % alphabet.size()];
        break;
    }
    check(text);
  }
  // Deep nesting: a reader that calls itself once per bracket could run out of stack. The second
  // text is balanced, so unlike the other two its grammar gives no reason to stop early.
  check(std::string(200000, '['));
  check("{\"pecasPF\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
  check("{\"pecaPF\":" + std::string(50000, '{') + "}");
  engine::Log::Clear();
}

}  // namespace
