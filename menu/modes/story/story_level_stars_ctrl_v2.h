#pragma once
// The three stars under a story level: star 1 lit from one star won, star 2 from two, star 3 from
// three; the others show the unlit colour.
#include <array>

#include "engine/core/world.h"
#include "engine/ui/ui_image.h"

class StoryLevelStarsCtrlV2 : public ae::Behaviour {
public:
    ae::Color onStar = ae::Color::RGB(255, 206, 72);
    ae::Color offStar = ae::Color::RGB(60, 64, 84);
    std::array<ae::Ref<ae::UIImage>, 3> imgStars;

    void ShowStars(int nStars) {
        for (int i = 0; i < 3; ++i)
            if (auto& img = imgStars[static_cast<std::size_t>(i)]) img->color = nStars > i ? onStar : offStar;
    }
    int litStars() const {
        int n = 0;
        for (auto& img : imgStars) n += img && img->color == onStar;
        return n;
    }
};
