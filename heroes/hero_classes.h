#pragma once
// Makes the hero roster's body and skill-object classes known by the names hero assets use. Call
// once at start-up, before the first hero asset is read (a skill template's class is looked up
// when the asset is read); calling again changes nothing.
void RegisterHeroClasses();
