import { message } from "antd";
import { useCallback, useState } from "react";
import { readDataUrl } from "./readDataUrl";

export interface ChosenCover {
  file: File;
  /** The file as a data URL, shown before anything is uploaded. */
  preview: string;
}

/**
 * The cover chosen in a form, not yet uploaded. The chooser offers images, but a file dropped on it or picked with
 * "all files" may be anything: such a file is refused and an earlier choice stays.
 */
export function useChosenCover() {
  const [cover, setCover] = useState<ChosenCover>();

  const choose = useCallback(async (file: File) => {
    if (!file.type.startsWith("image/")) {
      void message.error("La portada debe ser una imagen");
      return;
    }
    const preview = await readDataUrl(file);
    setCover({ file, preview });
  }, []);

  const clear = useCallback(() => setCover(undefined), []);

  return { cover, choose, clear };
}
