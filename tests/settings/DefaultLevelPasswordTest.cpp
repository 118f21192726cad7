#include "model/settings/DefaultLevelPassword.h"
#include "model/settings/GlobalSetting.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Settings in a file of their own, installed for one test.
class DefaultLevelPasswordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Dir.isValid());
        m_Path = m_Dir.filePath(QStringLiteral("editor.ini"));
        m_Settings = std::make_unique<QSettings>(m_Path, QSettings::IniFormat);
        DefaultLevelPassword::UseSettings(m_Settings.get());
    }
    void TearDown() override { DefaultLevelPassword::UseSettings(nullptr); }

    QString StoredText() const
    {
        QSettings reread(m_Path, QSettings::IniFormat);
        return reread.value(QStringLiteral("DefaultLevelPassword")).toString();
    }

    QTemporaryDir m_Dir;
    QString m_Path;
    std::unique_ptr<QSettings> m_Settings;
};
}  // namespace

TEST_F(DefaultLevelPasswordTest, StoredValueIsUsed)
{
    m_Settings->setValue(QStringLiteral("DefaultLevelPassword"), QStringLiteral("4321"));
    EXPECT_EQ(DefaultLevelPassword::Get(), 4321u);
    EXPECT_EQ(StoredText(), QStringLiteral("4321"));
}

TEST_F(DefaultLevelPasswordTest, MissingValueIsChosenOnceAndStored)
{
    const quint32 chosen = DefaultLevelPassword::Get();
    EXPECT_GE(chosen, 1000u);
    EXPECT_LE(chosen, 9999u);
    EXPECT_EQ(StoredText(), QString::number(chosen));
    // Later projects get the same value, also after the settings were reopened.
    EXPECT_EQ(DefaultLevelPassword::Get(), chosen);
    QSettings reopened(m_Path, QSettings::IniFormat);
    DefaultLevelPassword::UseSettings(&reopened);
    EXPECT_EQ(DefaultLevelPassword::Get(), chosen);
}

TEST_F(DefaultLevelPasswordTest, ValueThatIsNoPasswordIsReplaced)
{
    for (const char* bad : {"abc", "-5", "1000000000", ""}) {
        m_Settings->setValue(QStringLiteral("DefaultLevelPassword"), QLatin1String(bad));
        // Installing the settings again makes the next project read them again.
        DefaultLevelPassword::UseSettings(m_Settings.get());
        const quint32 chosen = DefaultLevelPassword::Get();
        EXPECT_GE(chosen, 1000u) << bad;
        EXPECT_LE(chosen, 9999u) << bad;
        EXPECT_EQ(StoredText(), QString::number(chosen)) << bad;
    }
    // The largest password is still one.
    m_Settings->setValue(QStringLiteral("DefaultLevelPassword"), QStringLiteral("999999999"));
    DefaultLevelPassword::UseSettings(m_Settings.get());
    EXPECT_EQ(DefaultLevelPassword::Get(), 999999999u);
}

TEST_F(DefaultLevelPasswordTest, TheSettingsAreReadOnceForEveryNewProject)
{
    m_Settings->setValue(QStringLiteral("DefaultLevelPassword"), QStringLiteral("4321"));
    EXPECT_EQ(DefaultLevelPassword::Get(), 4321u);
    // A value written behind the program's back is not looked at again: new
    // global settings (and every working copy a dialog makes) cost no read.
    m_Settings->setValue(QStringLiteral("DefaultLevelPassword"), QStringLiteral("5678"));
    EXPECT_EQ(DefaultLevelPassword::Get(), 4321u);
    EXPECT_EQ(CGlobalSetting().GetLevelPassword(0), 4321u);
    DefaultLevelPassword::UseSettings(m_Settings.get());
    EXPECT_EQ(DefaultLevelPassword::Get(), 5678u);
}

TEST(DefaultLevelPasswordWithoutSettings, OneValuePerProcess)
{
    // No settings installed and no application: nothing is written, the value stays put.
    const quint32 first = DefaultLevelPassword::Get();
    EXPECT_GE(first, 1000u);
    EXPECT_LE(first, 9999u);
    EXPECT_EQ(DefaultLevelPassword::Get(), first);
}
