/*
 * Keeps two lists, the full-screen cards in the order they went up and the banner strips, and
 * gives them out as copies. Adding a card or strip returns an id for later changes and removal; an
 * id that is not found changes nothing. Closing the top card hands control to the callback given
 * with it, then makes sure the card is gone.
 */
#include "adsdk/AdScreen.h"

#include <algorithm>

namespace adsdk {

std::uint64_t AdScreen::present(std::string network, std::string format, std::function<void()> close) {
    // Cards and banners draw from one counter that starts at 1, so an id names one thing across
    // both lists.
    const std::uint64_t id = nextId_++;
    // Looked up here because the push below moves network away.
    const glm::vec4 colour = colourOf(network);
    cards_.push_back({{id, std::move(network), std::move(format), colour}, std::move(close)});
    return id;
}

bool AdScreen::remove(std::uint64_t id) {
    return std::erase_if(cards_, [id](const Card& c) { return c.ad.id == id; }) > 0;
}

bool AdScreen::isShown(std::uint64_t id) const {
    return std::any_of(cards_.begin(), cards_.end(), [id](const Card& c) { return c.ad.id == id; });
}

std::optional<ShownAd> AdScreen::current() const {
    if (cards_.empty()) {
        return std::nullopt;
    }
    return cards_.back().ad;
}

std::vector<ShownAd> AdScreen::cards() const {
    std::vector<ShownAd> out;
    for (const auto& c : cards_) {
        out.push_back(c.ad);
    }
    return out;
}

bool AdScreen::closeCurrent() {
    if (cards_.empty()) {
        return false;
    }
    // The close handler takes the card off the screen (and may put up another): move it out first.
    std::function<void()> close = std::move(cards_.back().close);
    // Read before the handler runs, since it may change the back of the list. With cards 4 and 5
    // up, a handler of 5 that presents 6 leaves 6 on top: remove(5) takes 5 or finds it already
    // gone.
    const std::uint64_t id = cards_.back().ad.id;
    if (close) {
        close();
    }
    remove(id);
    return true;
}

std::uint64_t AdScreen::addBanner(std::string network, std::string position) {
    const std::uint64_t id = nextId_++;
    const glm::vec4 colour = colourOf(network);
    banners_.push_back({id, std::move(network), std::move(position), false, colour});
    return id;
}

void AdScreen::setBanner(std::uint64_t id, std::string position, bool visible) {
    for (auto& b : banners_) {
        if (b.id == id) {
            b.position = std::move(position);
            b.visible = visible;
        }
    }
}

void AdScreen::removeBanner(std::uint64_t id) {
    std::erase_if(banners_, [id](const BannerStrip& b) { return b.id == id; });
}

std::vector<BannerStrip> AdScreen::banners() const {
    return banners_;
}

std::vector<BannerStrip> AdScreen::visibleBanners() const {
    std::vector<BannerStrip> out;
    std::copy_if(banners_.begin(), banners_.end(), std::back_inserter(out),
                 [](const BannerStrip& b) { return b.visible; });
    return out;
}

glm::vec4 AdScreen::colourOf(const std::string& network) const {
    const auto known = networkNamed(network);
    return known ? colours_[static_cast<std::size_t>(*known)] : kDefaultCardColour;
}

}  // namespace adsdk
