/*
 * Binds the level table to its data and checks it on loading. OnLoaded asks the Platform on each
 * template for its stop trigger problem, and reports an answer that is not empty with its place in
 * the table.
 */
#include "game/level/LevelsData.h"

#include <string>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/core/ReadContext.h"
#include "game/level/Platform.h"

namespace Brenvik {

void LevelsData::Describe(engine::TypeBuilder<LevelsData>& type) {
  type.Field("levels", &LevelsData::levels).Field("tutorials", &LevelsData::tutorials);
}

void LevelsData::OnLoaded(engine::ReadContext& context, const std::filesystem::path&) {
  for (std::size_t level = 0; level < levels.size(); ++level) {
    const std::vector<const engine::Template*>& platforms = levels[level].platforms;
    for (std::size_t index = 0; index < platforms.size(); ++index) {
      // Empty entries and templates without a Platform are passed over here, since the level
      // generator reports them when it builds the level.
      if (platforms[index] == nullptr) continue;
      const auto* platform = platforms[index]->Root().GetComponent<Platform>();
      if (platform == nullptr) continue;
      if (const std::string problem = platform->StopTriggerProblem(); !problem.empty()) {
        // The scopes must stay alive until the report below, as they give its place: levels, 1,
        // platforms, 2 for the second level's third platform.
        const engine::FieldScope levelScope(context, "levels");
        const engine::FieldScope levelIndex(context, level);
        const engine::FieldScope platformsScope(context, "platforms");
        const engine::FieldScope platformIndex(context, index);
        context.ReportProblem("platform \"" + platforms[index]->Name() + "\": " + problem);
      }
    }
  }
}

IRONCOURSE_TYPE(LevelsData, engine::SharedAsset);

}  // namespace Brenvik
