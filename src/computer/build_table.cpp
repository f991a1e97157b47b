// build_table.cpp: the builds found by `dolmir-arena --search-builds`, one row per class and gold.
#include "computer/build_table.h"

namespace dolmir {

namespace {
struct Row {
    int clas, gold;
    Build build;
};

const std::vector<Row>& rows() {
    static const std::vector<Row> table = {};
    return table;
}
}  // namespace

const Build* strongestBuild(int clas, int gold) {
    for (const Row& r : rows()) {
        if (r.clas == clas && r.gold == gold)
            return &r.build;
    }
    return nullptr;
}

}  // namespace dolmir
