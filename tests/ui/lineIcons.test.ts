import { Select } from "antd";
import { ChevronDown } from "lucide-react";
import { createElement } from "react";
import { renderToStaticMarkup } from "react-dom/server";
import { expect, test } from "./support/fixtures";

// The page's style sheet sizes line icons by the kit's own class names, so the markup comes from
// the kit itself: a class that the kit stops using leaves the icon at its 24-pixel default.
test("a line icon as a select's arrow is one em square, like the text around it", async ({ page }) => {
  const select = renderToStaticMarkup(
    createElement(Select, {
      value: "a",
      options: [{ value: "a", label: "Uno" }],
      suffix: createElement(ChevronDown, { strokeWidth: 2 }),
    }),
  );
  await page.goto("/login");
  await expect(page.getByRole("button", { name: "Entrar" })).toBeVisible();
  await page.evaluate((markup) => {
    const holder = document.createElement("div");
    holder.id = "select-under-test";
    holder.style.fontSize = "14px";
    holder.innerHTML = markup;
    document.body.append(holder);
  }, select);

  const icon = page.locator("#select-under-test svg.lucide");
  await expect(icon).toHaveCount(1);
  const box = await icon.evaluate((svg) => {
    const { width, height } = svg.getBoundingClientRect();
    return { width, height };
  });
  expect(box).toEqual({ width: 14, height: 14 });
});
