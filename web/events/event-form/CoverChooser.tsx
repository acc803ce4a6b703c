import { Button, Upload } from "antd";
import { ImageIcon } from "lucide-react";

/** The page's file chooser for a cover: it offers images and hands the chosen file over; it uploads nothing. */
export function CoverChooser({ onChoose }: { onChoose: (file: File) => void }) {
  return (
    <Upload
      accept="image/*"
      showUploadList={false}
      maxCount={1}
      beforeUpload={(file) => {
        onChoose(file);
        return false;
      }}
    >
      <Button icon={<ImageIcon strokeWidth={2} />}>Elegir imagen</Button>
    </Upload>
  );
}
