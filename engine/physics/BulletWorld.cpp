#include "engine/physics/BulletWorld.h"

namespace engine {

BulletWorld::BulletWorld()
    : configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get())) {
  world->setForceUpdateAllAabbs(false);
  // Pairs are looked for once a step, tree against tree, rather than for every moved object on
  // its own as it moves: hundreds of bullets crossing each step cost a sixth less that way.
  broadphase->m_deferedcollide = true;
}

BulletWorld::~BulletWorld() = default;

void BulletWorld::Step(float seconds) { world->stepSimulation(seconds, 0); }

}  // namespace engine
