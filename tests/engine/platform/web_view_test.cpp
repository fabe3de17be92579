/*
 * Checks how HTML is reduced to readable text, first on bare strings, then through a web view that
 * fetches pages from a scripted peer into a label.
 */
#include "engine/os/device.h"
#include "engine/scene/scene_object.h"
#include "engine/sdk/html_text.h"
#include "engine/sdk/web_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform_test.h"
#include "support/engine/scripted_server.h"

namespace engine {
namespace {

TEST(HtmlText, KeepsWhatAReaderSees) {
    for (const auto& [html, text] : {
             // The title is dropped with its head, the line break and indent inside the paragraph
             // shrink to one space, and a blank line parts heading from paragraph.
             std::pair("<head><title>T</title></head><H1>Terms</H1>\n <p>One\n  <b>two</b></p>", "Terms\n\nOne two"),
             {"a<script>if (1 < 2) x('<p>')</script><!-- <p> -->b<br>c", "ab\nc"},
             {"<ul><li>x</li><li>y</li></ul>", "• x\n• y"},
             {"&lt;b&gt; &#x0E01;&#65; R&D &unknown; 1 < 2 <unclosed", "<b> กA R&D &unknown; 1 < 2"},
         })
        EXPECT_EQ(HtmlToText(html), text);
}

using WebViewTest = PlatformTest;

TEST_F(WebViewTest, ShowsAPageOrItsFailure) {
    const ScriptedServer peer([](ScriptedConnection& client) {
        // Both answers carry the same body, so it is the status that must make the second load
        // show the fallback text.
        client.Reply("<p>Be &lt;b&gt; kind</p>", client.request.starts_with("GET /terms") ? "200 OK" : "404 Not Found");
    });
    const Ref<SceneObject> popup = SceneObject::Create<RectTransform>("Popup");
    const Ref<Text> label = popup->AddComponent<Text>();
    const Ref<WebView> view = popup->AddComponent<WebView>();
    view->SetPageText(label);
    for (const auto& [path, shown] : {std::pair("/terms", "Be <b> kind"), {"/gone", "No page"}}) {
        view->Load(peer.Address(path), "No page");
        ASSERT_TRUE(AwaitTraffic([&] { return !view->IsLoading(); }));
        EXPECT_EQ(label->PlainText(), shown);
    }
    view->OpenInBrowser();
    // The address loaded last is the one opened, even though that load failed.
    EXPECT_THAT(Service<Device>().OpenedUrls(), testing::ElementsAre(peer.Address("/gone")));
}

} // namespace
} // namespace engine
