package vintrel.test;

import android.app.Activity;
import android.content.ActivityNotFoundException;
import android.content.Intent;
import android.net.Uri;
import java.util.ArrayList;
import java.util.HashSet;

// The activity the tests hand to the bridge: keeps every intent it was asked to start. A link
// whose scheme no app handles (see removeAppsFor) throws, as on a device without that app.
public final class RecordingActivity extends Activity {
  private final ArrayList<Intent> started = new ArrayList<>();
  private final HashSet<String> missing = new HashSet<>();
  private RecordingVibrator vibrator = new RecordingVibrator();

  public void removeAppsFor(String scheme) {
    missing.add(scheme);
  }

  @Override
  public void startActivity(Intent intent) {
    Uri data = intent.getData();
    if (data != null && missing.contains(data.getScheme())) {
      throw new ActivityNotFoundException("No Activity found to handle " + intent);
    }
    started.add(intent);
  }

  // A device without a vibrator: the service is null from now on.
  public void removeVibrator() {
    vibrator = null;
  }

  public RecordingVibrator vibrator() {
    return vibrator;
  }

  @Override
  public Object getSystemService(String name) {
    return name.equals("vibrator") ? vibrator : null;
  }

  public int startedCount() {
    return started.size();
  }

  public Intent started(int index) {
    return started.get(index);
  }
}
