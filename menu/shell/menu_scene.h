#pragma once
// The menu scene (build index 1): the canvas with the views, the top bar and the panels that the
// registered menu parts build, and the menu manager GM, woken once everything is in place.
bool BuildMenuScene();
