/*
 * Builds tweens over the colour, material properties and text of rendered objects. Each function
 * wraps its object's address in closures that read and write one value, hands them to a generic
 * tween or to the typewriter plugin, and registers the object as the target. That registration is
 * what the raw pointers depend on, so a new shortcut must not leave it out.
 */
#include "engine/tween/render_tweens.h"

#include "engine/tween/typewriter.h"

namespace engine::Tweens {

// The tween checks its target's life before each step, so the raw pointers below are
// never used once the renderer or material is gone.

Tween Fade(SpriteRenderer& r, float alpha, float d) {
    SpriteRenderer* p = &r;
    // Only the alpha is written, so red, green and blue can change from elsewhere while this runs.
    return To<float>([p] { return p->color.a; }, [p](float a) { p->color.a = a; }, alpha, d).SetTarget(r);
}

Tween ColorTo(SpriteRenderer& r, Color to, float d) {
    SpriteRenderer* p = &r;
    return To<Color>([p] { return p->color; }, [p](Color c) { p->color = c; }, to, d).SetTarget(r);
}

Tween Fade(Material& m, float alpha, float d) { return MaterialFade(m, "_Color", alpha, d); }
Tween ColorTo(Material& m, Color to, float d) { return MaterialColor(m, "_Color", to, d); }

Tween MaterialFloat(Material& m, const std::string& name, float to, float d) {
    Material* p = &m;
    // The name is captured by value because the closures outlive this call, and the caller's
    // string may not.
    return To<float>([p, name] { return p->GetFloat(name); }, [p, name](float v) { p->SetFloat(name, v); }, to, d)
        .SetTarget(m);
}

Tween MaterialColor(Material& m, const std::string& name, Color to, float d) {
    Material* p = &m;
    return To<Color>([p, name] { return p->GetColor(name); }, [p, name](Color c) { p->SetColor(name, c); }, to, d)
        .SetTarget(m);
}

Tween MaterialFade(Material& m, const std::string& name, float alpha, float d) {
    Material* p = &m;
    return To<float>([p, name] { return p->GetColor(name).a; },
                     [p, name](float a) {
                         // The colour is read afresh at each step and only its alpha replaced, so
                         // changes made meanwhile to the other channels survive.
                         Color c = p->GetColor(name);
                         c.a = a;
                         p->SetColor(name, c);
                     },
                     alpha, d)
        .SetTarget(m);
}

Tween MaterialVector(Material& m, const std::string& name, Vec4 to, float d) {
    Material* p = &m;
    return To<Vec4>([p, name] { return p->GetVector(name); }, [p, name](Vec4 v) { p->SetVector(name, v); }, to, d)
        .SetTarget(m);
}

Tween TypeText(TextRenderer& r, std::string text, float d, bool richText) {
    TextRenderer* p = &r;
    // The duration goes only to Custom; the plugin just receives the text and a setter that
    // replaces the renderer's whole string.
    return Custom(std::make_unique<TypewriterPlugin>([p](const std::string& s) { p->text = s; }, std::move(text),
                                                     richText),
                  d)
        .SetTarget(r);
}

}  // namespace engine::Tweens
