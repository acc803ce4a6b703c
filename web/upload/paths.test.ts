import { expect, it } from "vitest";
import { ESCAPING_IDS, walkPathBuilders } from "../testing/pathWalk";
import { uploadPaths } from "./paths";

walkPathBuilders(uploadPaths, {
  bibConfig: uploadPaths.bibConfig,
  recognitionStatus: uploadPaths.recognitionStatus,
  albumPhotos: (id) => uploadPaths.albumPhotos(id, 2),
  photo: uploadPaths.photo,
});

it.each(ESCAPING_IDS)("asks an album %j for one page of 100 photos", (albumId) => {
  const url = new URL(`https://api.test/api${uploadPaths.albumPhotos(albumId, 2)}`);
  expect(decodeURIComponent(url.pathname.split("/")[4])).toBe(albumId);
  expect([...url.searchParams]).toEqual([
    ["page", "2"],
    ["pageSize", "100"],
  ]);
});
