/*
 * Checks that EncodableValue returns 32-bit and 64-bit integers alike through longValue() and
 * holds a literal as std::string.
 */
#include "brevola/engine/encodable_value.h"

#include <gtest/gtest.h>

using brevola::engine::EncodableValue;

TEST(EncodableValue, IntegersOfEitherWidthReadAsLong) {
    EXPECT_EQ(EncodableValue(int32_t{7}).longValue(), 7);
    EXPECT_EQ(EncodableValue(int64_t{1} << 40).longValue(), int64_t{1} << 40);
    EXPECT_TRUE(EncodableValue("x").is<std::string>());
}
