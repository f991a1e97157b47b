// move_codec_test.cpp: every move of long random games comes back unchanged from its line, a
// move with a field its act does not read has no line, and lines no move makes are refused.
#include "match/move_codec.h"

#include <gtest/gtest.h>

#include <random>

#include "moves/apply.h"
#include "moves/judge.h"
#include "support/random_games.h"

namespace dolmir {
namespace {

const std::string kNames[] = {"",     "Player1", "Ёжик в тумане", " два  пробела ",
                              "a\tb", "\r\n",    "\\x41",         "<b>x</b>",
                              "😀 x",  "end "};

// The moves a player or the computer may make beyond those legalMoves lists.
std::vector<Move> machineMoves(const RulesState& s, std::mt19937& pick) {
    std::vector<Move> moves = {move(Act::Escape), move(Act::CloseBox)};
    if (gameUnderWay(s))
        moves.push_back(Move{Act::Forfeit, Hero::of(1 + static_cast<int>(pick() % 2)), 0, {}});
    for (Hero h : kBothHeroes) {
        moves.push_back(Move{Act::Name, h, 0, kNames[pick() % std::size(kNames)]});
        moves.push_back(move(Act::SetComputerBox, h, static_cast<int>(pick() % 2)));
        moves.push_back(move(Act::ChooseClass, h, static_cast<int>(pick() % 6)));
    }
    moves.push_back(move(Act::ComputerLevel, static_cast<int>(pick() % 3)));
    return moves;
}

TEST(MoveCodec, EveryMoveOfLongRandomGamesComesBackFromItsLine) {
    int checked = 0;
    playRandomGames(
        6, 2000, [&](const GameState& s, const std::vector<Move>& legal, std::mt19937& pick) {
            std::vector<Move> moves = legal;
            for (const Move& m : machineMoves(s, pick)) moves.push_back(m);
            for (const Move& m : moves) {
                const auto line = moveLine(m);
                ASSERT_TRUE(line) << static_cast<int>(m.act);
                const auto back = readMoveLine(*line);
                ASSERT_TRUE(back) << *line;
                EXPECT_EQ(*back, m) << *line;
                ++checked;
                // The same move with a field its act does not read: refused, not dropped.
                for (Move stray :
                     {Move{m.act, Hero::two(), m.n, m.text}, Move{m.act, m.hero, m.n + 1, m.text},
                      Move{m.act, m.hero, m.n, m.text + "x"}}) {
                    if (canonical(stray) != stray) {
                        EXPECT_FALSE(moveLine(stray)) << *line;
                    }
                }
            }
        });
    EXPECT_GT(checked, 50000);
}

TEST(MoveCodec, RefusesLinesNoMoveMakes) {
    const char* lines[] = {
        "",
        "click",
        "click NoSuchButton",
        "click EditName1",
        "select EditName1 2",
        "select ChooseHero1 x",
        "select ChooseHero1 +1",
        "select ChooseHero1 -1",
        "select ChooseHero1 1 ",
        "select ChooseHero1",
        "check Computer1 2",
        "check Savenames 1",
        "type Savenames Anna",
        "type EditName1",
        "type-escaped EditName1 \\q",
        "key Enter",
        "close now",
        "rolls 1 2",
        "Click Newgame",
        "forfeit 3",
        "forfeit",
    };
    for (const char* l : lines) EXPECT_FALSE(readMoveLine(l)) << l;
}

TEST(MoveCodec, TheVocabularyNamesEveryControlAMoveLineMayHold) {
    const std::string words = moveVocabulary();
    for (const char* name : {"Golova", "Newgame", "ChooseHero2", "EditName1", "Computer2", "A8"})
        EXPECT_NE(words.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace dolmir
