// Encryption key rules: the count the key IDs give, ID commits, digits by key type and the
// hidden long keys, Add with the default key of the settings, Delete with the channels' key
// numbers and no key left behind the list's end.

#include "rules/digital/encrypt_key_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "image/list_edit.h"
#include "support/channel_group_fixture.h"
#include "support/doc_fixture.h"

namespace cw::test {
namespace {

// Not the shipped key: the tests only need some digits the settings hand over.
constexpr const char* kSettingKey = "13579BDF02";

class EncryptKeyRulesTest : public ChannelGroupTest {
  protected:
    SettingGuard guard;

    std::uint8_t* key(int i) { return doc.listRecord(ListId::EncryptKeys, i); }
    std::vector<std::uint8_t> keyBytes(int i) {
        const std::uint8_t* d = key(i) + EncryptKeyRecord::KeyDigits.offset;
        return {d, d + EncryptKeyRecord::KeyDigits.width};
    }
    // Keys with the given IDs, named "K<i+1>", type 1, every key byte 0x11 * (i + 1).
    void putKeys(std::initializer_list<int> ids) {
        int i = 0;
        for (int id : ids) {
            set(key(i), EncryptKeyRecord::KeyId, static_cast<std::uint8_t>(id));
            set(key(i), EncryptKeyRecord::KeyType, 1);
            doc.SetEncryptKeyName(i, "K" + std::to_string(i + 1));
            std::fill_n(key(i) + EncryptKeyRecord::KeyDigits.offset,
                        EncryptKeyRecord::KeyDigits.width,
                        static_cast<std::uint8_t>(0x11 * (i + 1)));
            ++i;
        }
    }
    static std::vector<std::uint8_t> filled(std::uint8_t b) {
        return std::vector<std::uint8_t>(EncryptKeyRecord::KeyDigits.width, b);
    }
};

TEST_F(EncryptKeyRulesTest, AKeyIdOfZeroEndsTheList) {
    putKeys({7, 8, 9, 0, 5});
    EXPECT_EQ(doc.GetEncryptKeyCount(), 3);
    set(key(0), EncryptKeyRecord::KeyId, 0);  // record 0 counts whatever its ID
    EXPECT_EQ(doc.GetEncryptKeyCount(), 3);
}

TEST_F(EncryptKeyRulesTest, KeyIdCommits) {
    putKeys({1, 2, 4});
    struct Case {
        const char* text;
        const char* message;
        int stored;  // key 1's ID afterwards
    } cases[] = {
        {"", nullptr, 2},
        {"0", "IDS_KeyID_OutRange", 2},
        {"256", "IDS_KeyID_OutRange", 2},
        {"4", "IDS_KeyID_Exist", 2},
        {"2", nullptr, 2},
        {"255", nullptr, 255},
        {"3", nullptr, 3},
    };
    for (const Case& c : cases) {
        const char* message = commitEncryptKeyId(doc, 1, c.text);
        EXPECT_STREQ(message ? message : "", c.message ? c.message : "") << c.text;
        EXPECT_EQ(encryptKeyId(doc, 1), c.stored) << c.text;
    }
}

TEST_F(EncryptKeyRulesTest, NameCommitRefusesAnotherKeysName) {
    putKeys({1, 2});
    EXPECT_STREQ(commitEncryptKeyName(doc, 1, "K1"), "IDS_NAME_EXIST");
    EXPECT_EQ(doc.GetEncryptKeyName(1), "K2");
    EXPECT_EQ(commitEncryptKeyName(doc, 1, "K2"), nullptr);  // its own name
    EXPECT_EQ(commitEncryptKeyName(doc, 1, "k1"), nullptr);  // case counts
    EXPECT_EQ(doc.GetEncryptKeyName(1), "k1");
}

TEST_F(EncryptKeyRulesTest, DigitsArePaddedOnTheLeftToTheTypesLength) {
    putKeys({1});
    struct Case {
        int type;
        std::string text;
        std::string shown;
    } cases[] = {
        {2, "ABC", "0000000ABC"},
        {2, "abc", "0000000ABC"},
        {1, "123456789ABCDEF", "23456789ABCDEF"},  // its last 14 characters
        {3, "F", std::string(63, '0') + "F"},
    };
    for (const Case& c : cases) {
        commitEncryptKeyType(doc, 0, c.type - 1);
        EXPECT_TRUE(commitEncryptKeyDigits(doc, 0, c.text)) << c.text;
        EXPECT_EQ(encryptKeyCellText(doc, 0, true), c.shown) << c.text;
    }
    // A type-2 key packs its ten digits into the first five bytes only.
    std::fill_n(key(0) + EncryptKeyRecord::KeyDigits.offset, 32, std::uint8_t{0xEE});
    commitEncryptKeyType(doc, 0, 1);
    commitEncryptKeyDigits(doc, 0, "ABC");
    EXPECT_EQ(keyBytes(0)[4], 0xBC);
    EXPECT_EQ(keyBytes(0)[5], 0xEE);
}

TEST_F(EncryptKeyRulesTest, ATypeChangeKeepsTheDigits) {
    putKeys({1});
    commitEncryptKeyType(doc, 0, 2);
    const std::string all = "0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF0123456789ABCDEF";
    ASSERT_TRUE(commitEncryptKeyDigits(doc, 0, all));
    commitEncryptKeyType(doc, 0, 0);
    EXPECT_EQ(encryptKeyCellText(doc, 0, true), all.substr(0, 14));
    commitEncryptKeyType(doc, 0, -1);  // no selection stores nothing
    EXPECT_EQ(encryptKeyType(doc, 0), 1);
    commitEncryptKeyType(doc, 0, 2);
    EXPECT_EQ(encryptKeyCellText(doc, 0, true), all);
}

TEST_F(EncryptKeyRulesTest, AHiddenKeyShowsAsterisksAndCommittingThemKeepsTheKey) {
    putKeys({1});
    commitEncryptKeyType(doc, 0, 2);
    const std::string stars(64, '*');
    EXPECT_EQ(encryptKeyCellText(doc, 0, false), stars);
    EXPECT_EQ(encryptKeyCellText(doc, 0, true), std::string(64, '1'));

    EXPECT_FALSE(commitEncryptKeyDigits(doc, 0, stars));
    EXPECT_EQ(keyBytes(0), filled(0x11));
    EXPECT_FALSE(commitEncryptKeyDigits(doc, 0, "12*4"));
    EXPECT_EQ(keyBytes(0), filled(0x11));
    // Types 1 and 2 are shown in clear.
    commitEncryptKeyType(doc, 0, 1);
    EXPECT_EQ(encryptKeyCellText(doc, 0, false), std::string(10, '1'));
}

TEST_F(EncryptKeyRulesTest, AddTakesTheLowestFreeIdAndTheDefaultKey) {
    g_Setting.sDefaultEncryptKey = kSettingKey;
    putKeys({1, 2, 4});
    std::fill_n(key(3), kEncryptKeyRecordSize, std::uint8_t{0x77});  // leftovers of a file
    set(key(3), EncryptKeyRecord::KeyId, 0);

    ASSERT_EQ(addListEntry(doc, ListId::EncryptKeys), 3);
    EXPECT_EQ(doc.GetEncryptKeyCount(), 4);
    EXPECT_EQ(encryptKeyId(doc, 3), 3);
    EXPECT_EQ(encryptKeyType(doc, 3), 1);
    EXPECT_EQ(doc.GetEncryptKeyText(3, 64), std::string(kSettingKey) + std::string(54, '0'));
    EXPECT_FALSE(doc.GetEncryptKeyName(3).empty());
}

TEST_F(EncryptKeyRulesTest, AddWithoutTheSettingStoresZeroDigitsAndStopsAtSixteen) {
    g_Setting.sDefaultEncryptKey.clear();
    putKeys({1});
    ASSERT_EQ(addListEntry(doc, ListId::EncryptKeys), 1);
    EXPECT_EQ(encryptKeyId(doc, 1), 2);
    EXPECT_EQ(keyBytes(1), filled(0));
    while (addListEntry(doc, ListId::EncryptKeys)) {
    }
    EXPECT_EQ(doc.GetEncryptKeyCount(), kEncryptKeyCapacity);
}

TEST_F(EncryptKeyRulesTest, DeleteRenumbersTheChannelsKeys) {
    putKeys({1, 2, 3});
    setChannelCount(3);
    for (int ch = 0; ch < 3; ++ch) doc.SetChannelEncryptKey(ch, ch + 1);  // keys 1, 2, 3

    ASSERT_EQ(deleteListEntry(doc, ListId::EncryptKeys, 1), 1);
    EXPECT_EQ(doc.GetEncryptKeyCount(), 2);
    EXPECT_EQ(doc.GetEncryptKeyName(1), "K3");
    EXPECT_EQ(doc.GetChannelEncryptKey(0), 1);
    EXPECT_EQ(doc.GetChannelEncryptKey(1), 0);  // used the deleted key
    EXPECT_EQ(doc.GetChannelEncryptKey(2), 2);
    EXPECT_TRUE(g_Setting.DeletedIndexMarker.atRest(MarkedList::EncryptKeys));
    // The old last place keeps no copy of the moved key.
    EXPECT_EQ(encryptKeyId(doc, 2), 0);
    EXPECT_EQ(keyBytes(1), filled(0x33));
    EXPECT_EQ(keyBytes(2), filled(0));
}

TEST_F(EncryptKeyRulesTest, DeletingTheLastKeyZeroesItsKeyBytes) {
    putKeys({1, 2, 3});
    ASSERT_EQ(deleteListEntry(doc, ListId::EncryptKeys, 2), 1);
    EXPECT_EQ(doc.GetEncryptKeyCount(), 2);
    EXPECT_EQ(keyBytes(1), filled(0x22));
    EXPECT_EQ(keyBytes(2), filled(0));
    EXPECT_EQ(deleteListEntry(doc, ListId::EncryptKeys, 0), 0);
    EXPECT_EQ(deleteListEntry(doc, ListId::EncryptKeys, 0), std::nullopt);  // the last key stays
    EXPECT_EQ(doc.GetEncryptKeyName(0), "K2");
}

}  // namespace
}  // namespace cw::test
