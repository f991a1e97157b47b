// usage.h: dolmir-arena's usage, printed after a fault in its arguments, and its --help.
#pragma once

namespace dolmir {

// Two fixed texts for the terminal: a synopsis of the ways to run the program, then a longer
// explanation of the same options. They are plain strings with no tie to the code that reads the
// arguments, so an option added, renamed or dropped has to be changed by hand in both. The
// compiler joins neighbouring literals with nothing between them: each line carries its own
// newline, and losing one runs two lines together. Continuation lines here start with 20 spaces,
// the width of "usage: dolmir-arena ", which puts their options under the first one.
inline constexpr const char* kUsage =
    "usage: dolmir-arena [--a PLAYER] [--b PLAYER] [--gold 200|300|500] [--classes all|A,B]\n"
    "                    [--games N] [--seed S] [--threads T] [--sides alternate|a1|a2]\n"
    "                    [--max-acts N] [--builds own|sensible] [--heatmap FILE]\n"
    "       dolmir-arena --search-builds GAMES [--gold G] [--classes all|C,C] [--seed S]\n"
    "                    [--threads T] [--search-each yes|no]\n"
    "                    [--search-against sensible|strongest]\n"
    "       dolmir-arena --show-builds yes [--a PLAYER] [--b PLAYER] [--gold G] [--seed S]\n"
    "       dolmir-arena --exploit novice|fighter|master [--gold G] [--seat 1|2] [--games N]\n"
    "                    [--seed S] [--threads T] [--max-acts N]\n"
    "       dolmir-arena --help\n";

// Holds a bare percent sign after 95, so it has to be printed as data, through a stream or "%s",
// and not as a printf format. A value alone after an entry's last semicolon is its default, as the
// second 300 for --gold. Explanations start after 22 characters; a longer option such as
// --search-builds pushes only its own first line right. Several figures rest on there being seven
// classes: the 49 pairs are 7 x 7, and the 420 and 1400 games of --exploit make 60 and 200 for
// each class when shared evenly. Another number of classes means rewriting them.
inline constexpr const char* kAbout =
    "Plays games between two players on every core and prints A's win rate with its 95%\n"
    "confidence interval (Wilson's), per pair of classes and overall, and how many games a\n"
    "second the rules play, whole and with the set-ups taken out.\n"
    "  --a, --b PLAYER     the players: novice, fighter, master (the computer's levels),\n"
    "                      random, greedy, expert (greedy with the strongest build); greedy\n"
    "  --gold G            the starting gold: 200, 300 or 500; 300\n"
    "  --classes A,B       A's class against B's, each 1..7; all, the default, goes round the\n"
    "                      49 pairs\n"
    "  --games N           how many games; 1000\n"
    "  --seed S            the same seed gives the same figures on any number of threads; 1\n"
    "  --threads T         how many threads; one a core\n"
    "  --sides alternate   A and B take turns as hero 1, who acts first; a1 or a2: A is\n"
    "                      always hero 1 or hero 2\n"
    "  --max-acts N        a battle of more actions is a draw; 1000\n"
    "  --builds sensible   both heroes built as greedy builds them, whoever fights: the\n"
    "                      battle alone counts; own, the default: each player builds its own\n"
    "  --heatmap FILE      also draws A's score by pair of classes as a PNG picture\n"
    "  --search-builds GAMES  searches the strongest build of each class (or of class C) at\n"
    "                      the gold, weighing each build by GAMES games against each class's\n"
    "                      sensible build, and prints the rows of the table of builds\n"
    "  --search-each yes   also against each class alone\n"
    "  --search-against strongest  against the strongest builds instead (the rows of the\n"
    "                      builds that answer them)\n"
    "  --show-builds yes   prints the build each player makes for each class, in the first\n"
    "                      game of its pair\n"
    "  --exploit LEVEL     searches the best response to the level (novice, fighter or\n"
    "                      master): a hero of any class, split and artifacts, fighting as\n"
    "                      greedy does, against the level's hero of each class in turn (the\n"
    "                      game lets the fighter and the master take any class, and the\n"
    "                      novice takes one at random); prints its build, its win rate on\n"
    "                      --games fresh games (2000) and against the level's class it beats\n"
    "                      least. The search weighs its starts (the table's builds of every\n"
    "                      class, greedy's and 10 random builds a class) and every step of\n"
    "                      climbs from the best start of every class, at most 15 steps each, on\n"
    "                      the same 420 games, then its 8 best builds on 1400 fresh games:\n"
    "                      some 230,000 to 420,000 games a seat, 2 to 50 seconds on 2 cores\n"
    "  --seat 1|2          with --exploit: the response's hero, 1 who acts first or 2; both\n"
    "                      in turn by default\n"
    "  --help, -h          prints this\n"
    "Ctrl-C stops the match: the figures of the games finished are printed, and the status\n"
    "is 130; it stops a search likewise, printing the best response found so far and the\n"
    "confirming games finished. A second Ctrl-C ends it at once.\n";

}  // namespace dolmir
