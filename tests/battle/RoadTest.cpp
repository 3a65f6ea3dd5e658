#include "battle/Road.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "battle/RoadMapBuilder.hpp"
#include "support/TestGame.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SpriteRenderer.hpp"
#include "platform/scene/Transform.hpp"

namespace rr {
namespace {

// Three blocks A, B, C lying minus moveVector apart, two sprites each (one a grandchild).
class RoadTest : public ::testing::Test {
protected:
    // Must run first in each test: road, blocks and start are filled inside the Start callback and
    // are null or empty until then.
    void Build(Vec3 moveVector) {
        game.Start("road", [this, moveVector](Scene& scene) {
            GameObject& o = scene.CreateObject("Road");
            road = &o.AddComponent<Road>();
            road->moveVector = moveVector;
            for (int i = 0; i < 3; ++i) {
                GameObject& block = scene.CreateObject("Block", &o);
                // The spacing is (5, 2.5) whatever moveVector is, so a block lands exactly on its
                // neighbour's old place only with (-5, -2.5).
                block.transform().SetPosition(Vec3{5.0f * i, 2.5f * i, 0.0f});
                block.AddComponent<SpriteRenderer>().sortingOrder = -10 * i;
                GameObject& deep = scene.CreateObject("Tile", &block);
                deep.AddComponent<SpriteRenderer>().sortingOrder = -10 * i - 1;
                road->roadBlockList.push_back(&block.transform());
                blocks.push_back(&block.transform());
                // Stored by value, so the starting places survive while the transforms move.
                start.push_back(block.transform().position());
            }
        });
    }

    static std::vector<int> Orders(const Transform& block) {
        std::vector<int> out;
        // The block's own sprite comes before its tile's, which is why the expected pairs read
        // {-45, -46} and not the reverse.
        for (SpriteRenderer* s : block.gameObject().GetComponentsInChildren<SpriteRenderer>()) {
            out.push_back(s->sortingOrder);
        }
        return out;
    }

    // Compared with a tolerance because the positions are the result of animated float steps.
    static void ExpectAt(const Transform& t, Vec3 p) {
        EXPECT_NEAR(t.position().x, p.x, 1e-4);
        EXPECT_NEAR(t.position().y, p.y, 1e-4);
    }

    headless::TestGame game;
    Road* road = nullptr;
    std::vector<Transform*> blocks;
    std::vector<Vec3> start;
};

TEST_F(RoadTest, OneMoveRotatesAtOnceAndPutsTheFirstBlockAtTheFarEnd) {
    Build(Vec3{-5.0f, -2.5f, 0.0f});
    road->PlayMove(1.25f);
    const std::vector<Transform*> rotated{blocks[1], blocks[2], blocks[0]};
    // Checked before any Advance: the list turns when the move starts, not when the blocks arrive.
    EXPECT_EQ(road->RoadBlockList(), rotated);

    game.Advance(0.6f);  // halfway every block is on its way, the first not yet moved back
    EXPECT_LT(blocks[0]->position().x, start[0].x);
    EXPECT_GT(blocks[0]->position().x, start[0].x - 5.0f);

    // 0.6 + 0.7 = 1.3 s, just past the 1.25 s move. The last block now stands at (5, 2.5), and the
    // recycled one goes one step behind it, to (10, 5), which is start[2].
    game.Advance(0.7f);
    ExpectAt(*blocks[0], start[2]);
    ExpectAt(*blocks[1], start[0]);
    ExpectAt(*blocks[2], start[1]);
    // The recycled block drops by 45, from 0 and -1 to -45 and -46, so it is drawn behind the
    // others; a block that only slid keeps its orders.
    EXPECT_EQ(Orders(*blocks[0]), (std::vector<int>{-45, -46}));
    EXPECT_EQ(Orders(*blocks[1]), (std::vector<int>{-10, -11}));
}

TEST_F(RoadTest, ThreeMovesBringEveryBlockBackLoweredOnce) {
    Build(Vec3{-5.0f, -2.5f, 0.0f});
    for (int move = 0; move < 3; ++move) {
        road->PlayMove(1.25f);
        // Longer than the move itself, so each move has finished before the next one starts.
        game.Advance(1.3f);
    }
    EXPECT_EQ(road->RoadBlockList(), blocks);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ExpectAt(*blocks[i], start[i]);
        EXPECT_EQ(Orders(*blocks[i]), (std::vector<int>{-10 * i - 45, -10 * i - 46}));
    }
}

TEST_F(RoadTest, ZeroMoveVectorStillRotatesAndMovesTheFirstBlockOntoTheLast) {
    Build(Vec3{});
    road->PlayMove(1.25f);
    game.Advance(1.3f);
    // With no step to add, the recycled block lands on the last block's own place, (10, 5), and
    // the two overlap.
    ExpectAt(*blocks[0], start[2]);
    ExpectAt(*blocks[1], start[1]);
    ExpectAt(*blocks[2], start[2]);
    EXPECT_EQ(road->RoadBlockList().front(), blocks[1]);
}

TEST_F(RoadTest, SetSpritesReskinsActiveSpritesOnly) {
    Build(Vec3{});
    blocks[2]->gameObject().SetActive(false);
    road->SetSprites("Sprites/Roads/Cave");
    const PictureId cave = PictureNames::Intern("Sprites/Roads/Cave");
    EXPECT_EQ(blocks[0]->gameObject().GetComponent<SpriteRenderer>()->picture, cave);
    // Looks at the child tile rather than the block, to show that the new picture reaches sprites
    // deeper in the tree.
    EXPECT_EQ(blocks[1]->GetChild(0).gameObject().GetComponent<SpriteRenderer>()->picture, cave);
    EXPECT_NE(blocks[2]->gameObject().GetComponent<SpriteRenderer>()->picture, cave);
}

TEST(RoadMapBuilderTest, BuildsNamedBlocksOfTilesNearerInFront) {
    headless::TestGame game;
    RoadMapBuilder* builder = nullptr;
    game.Start("builder", [&](Scene& scene) {
        GameObject& tile = scene.CreateObject("Original");
        tile.AddComponent<SpriteRenderer>();
        builder = &scene.CreateObject("Builder").AddComponent<RoadMapBuilder>();
        builder->original = tile.GetComponent<SpriteRenderer>();
        builder->xCount = 4;
        builder->yCount = 2;
    });
    Road* road = builder->BuiltRoad();
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->gameObject().name(), "Road");
    EXPECT_EQ(road->transform().parent(), nullptr);
    EXPECT_EQ(road->layerOffset, 45);
    ASSERT_EQ(road->RoadBlockList().size(), 3u);

    const Transform& block2 = *road->RoadBlockList()[2];
    EXPECT_EQ(block2.gameObject().name(), "Block002");
    // One block spans 4 tiles of (0.5, 0.25), that is (2, 1), so block 2 starts at (4, 2).
    EXPECT_NEAR(block2.position().x, 2 * 4 * 0.5f, 1e-5);
    EXPECT_NEAR(block2.position().y, 2 * 4 * 0.25f, 1e-5);
    ASSERT_EQ(block2.childCount(), 8u);
    // x = 3, y = 1 is the last tile: farthest along and highest, so drawn furthest back.
    const GameObject& last = block2.GetChild(7).gameObject();
    EXPECT_EQ(last.name(), "B[003,001]");
    EXPECT_NEAR(last.transform().localPosition().x, 1.5f, 1e-5);
    EXPECT_NEAR(last.transform().localPosition().y, 0.75f + 0.5f, 1e-5);
    // The sum is -23; a lower order is drawn further back.
    EXPECT_EQ(last.GetComponent<SpriteRenderer>()->sortingOrder, -10 - 3 - 2 - 4 * 2);
}

}  // namespace
}  // namespace rr
