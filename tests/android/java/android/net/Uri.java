package android.net;

import android.os.Parcelable;

// Test stand-in for android.net.Uri: parse and the scheme, with the public API's signatures.
public abstract class Uri implements Parcelable {
  Uri() {}

  public static Uri parse(String uriString) {
    return new StringUri(uriString);
  }

  public abstract String getScheme();

  private static final class StringUri extends Uri {
    private final String text;

    StringUri(String text) {
      if (text == null) throw new NullPointerException("uriString");
      this.text = text;
    }

    @Override
    public String getScheme() {
      final int colon = text.indexOf(':');
      return colon > 0 ? text.substring(0, colon) : null;
    }

    @Override
    public String toString() {
      return text;
    }
  }
}
