/*
 * Covers what a leaderboard row shows and where its picture comes from: the fitted name and score,
 * the queue that hands avatars to rows, and the cache that keeps them as files. Names are measured
 * in characters and not bytes, and an id must pass as a plain file name before it can name an
 * avatar file.
 */
#include "ServicesRig.h"
#include "game/services/Utf8.h"
#include "platform/gameservices/Avatar.h"

namespace servicestest {
namespace {

class FieldUITest : public ServicesRig {};

TEST_F(FieldUITest, NamesAreCutByCharactersToFitTheScore) {
    LeaderboardUI& panel = MakePanel();
    FieldUI& field = *panel.Field(0);
    struct Case {
        std::string name;
        int score;
        int rank;
        std::string shown;
        std::string position;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRST", 12345, 4, "ABCDEFGHIJKLMNOPQ... - 12,345", "4"},
        {"ABCDEFGHIJKLMNOPQR", 12345, 1, "ABCDEFGHIJKLMNOPQR - 12,345", "1"},
        {"NONE", 0, 0, "NONE", "-"},
        // Twenty two-byte letters count as twenty characters, and are cut between characters.
        {"ŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁ", 12345, 2, "ŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁ... - 12,345", "2"},
    };
    // With the score 12,345 a name of 18 characters is shown whole, while one of 20 keeps 17 and
    // gains three dots. The row with score and rank 0 shows the bare name and a dash.
    for (const Case& c : cases) {
        field.UpdateField(c.name, c.score, c.rank);
        EXPECT_EQ(field.name_txt->text, c.shown);
        EXPECT_EQ(field.position_txt->text, c.position);
    }
    EXPECT_FALSE(field.name_txt->richText) << "a name is never read as markup";
    // Case mapping goes letter by letter, so ß, which has no simple one-letter capital, stays as
    // it is.
    EXPECT_EQ(Utf8::Upper("żółw straße ключ ñ"), "ŻÓŁW STRAßE КЛЮЧ Ñ");
}

TEST_F(FieldUITest, AvatarsQueueOncePerIdAndApplyOneAFrame) {
    LeaderboardUI& panel = MakePanel();
    auto image = std::make_shared<engine::Texture>();
    image->name = "p1";
    image->width = image->height = 1;
    image->pixels = {1, 2, 3, 255};
    // Of the four calls two are queued: the second p1 repeats a waiting id, even though it names
    // another row, and p3 has no image. One frame then applies p1 to row 0 and leaves p2.
    panel.AddAvatarToUpdate(0, "p1", image);
    panel.AddAvatarToUpdate(5, "p1", image);
    panel.AddAvatarToUpdate(1, "p2", image);
    panel.AddAvatarToUpdate(2, "p3", nullptr);
    EXPECT_EQ(panel.QueuedAvatars(), 2u);
    Frames(1);
    EXPECT_EQ(panel.QueuedAvatars(), 1u);
    EXPECT_TRUE(panel.Field(0)->avatar_img->Enabled());
}

TEST_F(FieldUITest, AvatarFilesLiveInTheirFolderAndBadOnesAreRefused) {
    MakePanel();
    AvatarsCache& cache = *AvatarsCache::Instance;
    for (const char* id : {"", ".", "..", "a/b", "a\nb", "..\\x"})
        EXPECT_FALSE(AvatarsCache::IsFileId(id)) << id;
    EXPECT_FALSE(AvatarsCache::IsFileId(std::string(65, 'a')));

    const platform::gameservices::Image generated = platform::gameservices::Avatar::Generate("p1");
    auto texture = std::make_shared<engine::Texture>();
    // The texture's name serves as the avatar's id, and so as the name of the file written below.
    texture->name = "p1";
    texture->width = generated.width;
    texture->height = generated.height;
    texture->pixels = generated.pixels;
    cache.AddAvatar(texture);
    ASSERT_TRUE(std::filesystem::exists(root / "avatars" / "p1"));

    // A second cache (a later run) reads the file; a broken file is deleted and reads as none.
    engine::Object& other = engine->CreateObject("cache2");
    AvatarsCache& later = other.AddComponent<AvatarsCache>();
    AvatarsCache::Avatar read = later.GetAvatar("p1");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->pixels, generated.pixels);
    platform::Files::WriteText(root / "avatars" / "p2", "not a picture");
    EXPECT_FALSE(later.GetAvatar("p2"));
    EXPECT_FALSE(std::filesystem::exists(root / "avatars" / "p2"));
}

}  // namespace
}  // namespace servicestest
