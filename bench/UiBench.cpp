// The UI's per-frame cost with 500 elements on a 1080 × 1920 canvas scaled to the phone's
// 540 × 960: 50 rows (a vertical layout group) of 10 elements each (horizontal layout groups),
// images simple, sliced and radially filled, and one text per row.
//   UiLayout/resized:0  the layout pass of a frame where nothing changed;
//   UiLayout/resized:1  the same when the canvas's content changes width every frame, so every
//                       row and element is placed again;
//   UiDraw              building and queueing the triangles of every element (CPU only);
//   UiFrame             whole offscreen frames of the UI alone, GPU work included.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/app/EngineModules.h"
#include "engine/app/World.h"
#include "engine/core/LogSink.h"
#include "engine/render/Graphics2D.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

namespace e = engine;
namespace ui = engine::ui;

// BuildUi makes one fixed tree of canvas, content, rows and elements, and the three benchmarks
// each drive a different stage over it: layout alone, drawing into Graphics2D's vertex list, or
// whole rendered frames. A UiWorld has to exist before the tree is built, and the Sprites must
// stay alive while the images that point to them are drawn. Building and the first layout pass
// happen before the timed loops.
constexpr int kRows = 50;
constexpr int kPerRow = 10;

struct Sprites {
  std::unique_ptr<ui::Sprite> panel =
      std::make_unique<ui::Sprite>(ui::PaintShape(ui::SpriteShape::RoundedRectangle, 64, 64, {}), e::Vec4(16.0f));
  std::unique_ptr<ui::Sprite> ring = std::make_unique<ui::Sprite>(ui::PaintShape(ui::SpriteShape::Ring, 128, 128, {}));
};

// The index picks the kind: 0 is the text, 1, 4 and 7 are sliced, 2, 5 and 8 are radially filled,
// and 3, 6 and 9 stay plain without a sprite. A row thus has one text and three images of each
// kind.
void Decorate(ui::RectTransform& element, int index, const Sprites& sprites) {
  if (index == 0) {
    auto& text = element.Owner().AddComponent<ui::Text>();
    // Reads the row through the element's parent, so the element must be created under its row
    // before it is decorated.
    text.SetText("Row " + std::to_string(element.Owner().Parent()->GetTransform().GetSiblingIndex()));
    text.SetFontSize(24.0f);
    return;
  }
  auto& image = element.Owner().AddComponent<ui::Image>();
  image.SetColor(e::Color(0.2f + 0.08f * static_cast<float>(index), 0.5f, 0.7f));
  if (index % 3 == 1) {
    image.SetSprite(sprites.panel.get());
    image.SetType(ui::ImageType::Sliced);
  } else if (index % 3 == 2) {
    image.SetSprite(sprites.ring.get());
    image.SetType(ui::ImageType::Filled);
    image.SetFillMethod(ui::ImageFillMethod::Radial360);
    // Gives fills of 0.2, 0.5 and 0.8 for indices 2, 5 and 8, so partial shapes of different sizes
    // are built.
    image.SetFillAmount(0.1f * static_cast<float>(index));
  }
}

// The canvas and its 500 elements; returns the content's rectangle.
ui::RectTransform& BuildUi(const Sprites& sprites) {
  ui::RectTransform& canvas = ui::RectTransform::Create("Canvas");
  canvas.Owner().AddComponent<ui::CanvasScaler>();
  canvas.Owner().AddComponent<ui::Canvas>();
  ui::RectTransform& content = ui::RectTransform::Create("Content", &canvas);
  content.SetLayout(e::Vec2(0.0f), e::Vec2(1.0f), e::Vec2(0.0f), e::Vec2(-40.0f));
  auto& column = content.Owner().AddComponent<ui::VerticalLayoutGroup>();
  column.SetSpacing(4.0f);
  // Rows and elements are given no sizes of their own here; the groups set them, which is how a
  // new content width reaches every element.
  column.SetChildControlWidth(true);
  column.SetChildControlHeight(true);
  for (int row = 0; row < kRows; ++row) {
    ui::RectTransform& line = ui::RectTransform::Create("Row", &content);
    auto& layout = line.Owner().AddComponent<ui::HorizontalLayoutGroup>();
    layout.SetSpacing(6.0f);
    layout.SetChildControlWidth(true);
    layout.SetChildControlHeight(true);
    for (int i = 0; i < kPerRow; ++i) Decorate(ui::RectTransform::Create("Element", &line), i, sprites);
  }
  // Settles the new tree once, so the first timed pass does not pay for the initial layout.
  ui::Canvas::ForceUpdateCanvases();
  return content;
}

class UiWorld {
 public:
  explicit UiWorld(bool offscreen) {
    e::LogSink::SetConsoleEnabled(false);
    e::AddEngineModules(world_, {.headless = true, .offscreenRendering = offscreen});
  }
  // The console switch is static and outlives this world, so it is turned back on for whatever
  // runs next.
  ~UiWorld() { e::LogSink::SetConsoleEnabled(true); }
  e::World& Get() { return world_; }

 private:
  e::World world_;
};

void BM_UiLayout(benchmark::State& state) {
  UiWorld world(false);
  const Sprites sprites;
  ui::RectTransform& content = BuildUi(sprites);
  const bool resized = state.range(0) != 0;
  // Matches the size delta set in BuildUi, so the first toggle, to -60, is already a real change.
  float inset = -40.0f;
  for (auto _ : state) {
    if (resized) {
      // Exact float comparison works because inset only ever holds one of these two literals.
      inset = inset == -40.0f ? -60.0f : -40.0f;
      content.SetSizeDelta(e::Vec2(inset));
    }
    ui::Canvas::ForceUpdateCanvases();
  }
  state.counters["elements"] = kRows * kPerRow;
}

void BM_UiDraw(benchmark::State& state) {
  UiWorld world(false);
  const Sprites sprites;
  BuildUi(sprites);
  // Drawing is a static switch too: on for the loop, off again afterwards.
  e::Graphics2D::SetDrawing(true);
  for (auto _ : state) {
    ui::Canvas::DrawAll();
    benchmark::DoNotOptimize(e::Graphics2D::Vertices().data());
    // Must be read before Clear, which empties the list so that vertices do not pile up from one
    // iteration to the next.
    state.counters["vertices"] = static_cast<double>(e::Graphics2D::Vertices().size());
    e::Graphics2D::Clear();
  }
  e::Graphics2D::SetDrawing(false);
  state.counters["elements"] = kRows * kPerRow;
}

void BM_UiFrame(benchmark::State& state) {
  UiWorld world(true);
  e::RenderModule& render = *world.Get().Module<e::RenderModule>();
  render.SetDrawEveryFrame(true);
  const Sprites sprites;
  BuildUi(sprites);
  double realTime = 0.0;
  for (auto _ : state) {
    // Simulated time moves by a fixed 1/60 s however long the frame really took.
    realTime += 1.0 / 60.0;
    world.Get().RunFrame(1.0f / 60.0f, realTime);
    // Inside the timed loop so that the frame's GPU work counts towards its iteration.
    render.Finish();
  }
  // A figure from the last frame only, not an average over the run.
  state.counters["drawCalls"] = render.LastFrameStats().drawCalls;
  // Iterations divided by elapsed time: 120 frames in 2 s show as 60.
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_UiLayout)->ArgName("resized")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiDraw)->Unit(benchmark::kMicrosecond);
// Wall-clock time is used because CPU time would leave out the time spent waiting for the GPU.
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
