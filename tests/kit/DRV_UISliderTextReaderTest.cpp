/*
 * Checks the text that slider labels show, and the frame rate a starting scene asks for. The label
 * tests build a slider with a label and a text beneath it, then compare the text once right after
 * the reader is added and again after a frame. The frame rate test uses no fixture and creates an
 * engine per case.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/Prefs.h"
#include "engine/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "kit/DRV_SceneManager.h"
#include "kit/DRV_UISliderTextReader.h"
#include "kit/DRV_UISliderTextReaderVolume.h"

namespace {

class SliderLabelTest : public ::testing::Test {
 protected:
  SliderLabelTest() : engine(engine::EngineOptions{.persistentPrefs = false}) {}

  // A slider with a label object under it holding the text and the reader.
  template <class Reader>
  Reader& Build(float min, float max) {
    slider = &engine::SceneObject::Create("slider").Add<engine::Slider>();
    slider->setMinValue(min);
    slider->setMaxValue(max);
    engine::SceneObject& label = engine::SceneObject::Create("label", &slider->transform());
    // The text must exist before the reader is added, because the reader fills it at once: tests
    // check the stored value before any frame runs.
    text = &engine::SceneObject::Create("Text", &label.transform()).Add<engine::Text>();
    return label.Add<Reader>();
  }

  // Shares its name with the namespace. `engine::` still finds the namespace, since lookup before
  // `::` ignores variables.
  engine::Engine engine;
  engine::Slider* slider = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(SliderLabelTest, ShowsTheStoredValueFirstThenTheSlidersEveryFrame) {
  engine.prefs().SetFloat("sensitivity", 2.5F);
  Build<DRV_UISliderTextReader>(0.5F, 5);
  EXPECT_EQ(text->text, "2.5");
  slider->setValue(3.25F);
  engine.RunFrames(1);
  EXPECT_EQ(text->text, "3.25");
}

TEST_F(SliderLabelTest, TheWheelShopsLabelCountsFromOne) {
  DRV_UISliderTextReader& reader = Build<DRV_UISliderTextReader>(0, 23);
  // Adds one to the displayed number only: the slider stands at 0 and the label reads "1".
  reader.isSliderRoda = true;
  engine.RunFrames(1);
  EXPECT_EQ(text->text, "1");
}

TEST_F(SliderLabelTest, TheVolumeLabelShowsTheStoredVolumeAndThePlainValue) {
  engine.prefs().SetFloat("volume", 0.75F);
  DRV_UISliderTextReaderVolume& reader = Build<DRV_UISliderTextReaderVolume>(0, 1);
  EXPECT_EQ(text->text, "0.75");
  reader.isSliderRoda = true;  // no addition on the volume
  slider->setValue(0.5F);
  engine.RunFrames(1);
  EXPECT_EQ(text->text, "0.5");
}

TEST(SceneManagerFrameRateTest, AStartingSceneRunsAtTheStoredChoice) {
  struct Case {
    int stored;  // -1: nothing stored
    int rate;
  };
  // Choice 0 gives 30 and choice 1 gives 60. Both an absent choice and the unknown 7 end at 60.
  for (const Case c : {Case{-1, 60}, Case{0, 30}, Case{1, 60}, Case{7, 60}}) {
    SCOPED_TRACE(c.stored);
    engine::Engine engine(engine::EngineOptions{.persistentPrefs = false});
    if (c.stored >= 0) engine.prefs().SetInt("fps", c.stored);
    DRV_SceneManager::Instance().StartScene();
    EXPECT_EQ(engine::Platform::targetFrameRate(), c.rate);
  }
}

}  // namespace
