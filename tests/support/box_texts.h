#pragma once

#include <array>
#include <string_view>

namespace vexa::testing {

// Texts a cell box may hold, typed or pasted: empty, digits, signs, white
// space, full-width digits, other characters, runs too long for 32 bits.
inline constexpr std::array<std::string_view, 24> kBoxTexts = {"",
                                                               "0",
                                                               "5",
                                                               "9",
                                                               " 7",
                                                               "-3",
                                                               "+4",
                                                               "12",
                                                               "00009",
                                                               "123456",
                                                               "abc",
                                                               "7x",
                                                               "\t8",
                                                               "７",
                                                               "- 5",
                                                               "--1",
                                                               "+",
                                                               "99999999999",
                                                               "5 ",
                                                               "\xE3\x81\x82"
                                                               "1",
                                                               "-",
                                                               "１２",
                                                               "12345678901234",
                                                               "-2147483648"};

}  // namespace vexa::testing
