#include <qelui/platform/settings/CustomSettingsManager.h>

#include <gtest/gtest.h>

namespace qelui::ui {
namespace {

TEST(CustomSettingsManagerTest, AnswersTheStoredValueOnlyAsItsOwnType)
{
    CustomSettingsManager store;
    EXPECT_TRUE(store.GetBoolSetting(settings::kShowCloseBoxOnModalDialogs, true));
    EXPECT_EQ(store.GetIntSetting(settings::kSliderCenterTickHeight, 12), 12);

    store.SetSetting(settings::kSliderCenterTickHeight, 7);
    store.SetSetting(settings::kSliderCenterTickHeight, 8);
    EXPECT_EQ(store.GetIntSetting(settings::kSliderCenterTickHeight, 12), 8);
    EXPECT_THROW(store.GetBoolSetting(settings::kSliderCenterTickHeight, false), boost::bad_any_cast);
}

TEST(CustomSettingsManagerTest, AReloadReplacesOnlyWhatTheSystemAnswers)
{
    BOOL cues = FALSE;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &cues, 0));
    const bool system = cues != FALSE;

    CustomSettingsManager store;
    EXPECT_EQ(store.GetBoolSetting(settings::kMnemonicsAlwaysOn, !system), system);
    store.SetSetting(settings::kMnemonicsAlwaysOn, !system);
    store.SetSetting(settings::kScrollBarArrowsTogether, true);
    EXPECT_EQ(store.GetBoolSetting(settings::kMnemonicsAlwaysOn, system), !system);
    EXPECT_EQ(store.GetBoolSetting(settings::kMnemonicsAlwaysOn, !system, /*reload=*/true), system);
    EXPECT_TRUE(store.GetBoolSetting(settings::kScrollBarArrowsTogether, false));

    boost::any value;
    EXPECT_FALSE(CreateOSPreferences()->Get("windows.MnemonicsAlwaysOnToo", value));
    EXPECT_TRUE(value.empty());
}

} // namespace
} // namespace qelui::ui
